#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

class SilentAudioBackend;

// One player's line to the sound device; ids are small and reused once closed.
using VoiceId = int;

// Voices the backends and the audio system make room for ahead, one on each enemy of a crowded
// battle, so that a player opening its voice at its first sound does not reach the heap.
inline constexpr size_t kReservedVoices = 512;

// Where audio players send their sound. Each player holds one voice: a voice plays one clip at
// a time, and a new Play cuts off what it was playing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // For log lines: "SDL2_mixer", "silent".
  virtual std::string_view name() const = 0;

  // `label` names the player in log lines and journals (its object's name).
  virtual VoiceId OpenVoice(std::string_view label) = 0;
  virtual void CloseVoice(VoiceId voice) = 0;

  // Readies a clip for playing so that its first Play does no conversion work.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& clip) = 0;

  // From the start; `volume` 0..1.
  virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
                    float volume) = 0;
  virtual void Pause(VoiceId voice) = 0;
  // Continues a paused sound where it stopped; does nothing otherwise.
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  // Sounding now: started, not paused, not finished.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Started and paused, so that Resume would continue it.
  virtual bool IsPaused(VoiceId voice) const = 0;

  // Real time passing; a device keeps its own time, a stand-in uses this to end its sounds.
  virtual void Advance(double /*seconds*/) {}

  // False once it is known that nothing played here will ever be heard (no device), so that
  // nobody makes sound for it.
  virtual bool may_sound() const { return true; }

  // The stand-in that records what was played, or nullptr for a real device.
  virtual SilentAudioBackend* as_silent() { return nullptr; }
};

}  // namespace engine
