#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Sound through SDL2_mixer: the device opened at 44100 Hz, 16-bit stereo, one mixer channel
// per voice. Each clip is converted once to a chunk the backend owns.
//
// A clip still being rendered waits on its voice: a looping one (music) starts as soon as it is
// ready, a short one only if it is ready within kLateStartSeconds, since a sound effect heard
// long after its cause is worse than none.
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  static constexpr double kLateStartSeconds = 0.15;

  // nullptr, with the reason in `why_not`, when no device opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& why_not);

  // Only Open can make the key: the backend exists only over an opened device.
  class OpenedDevice {
    friend class MixerAudioBackend;
    OpenedDevice() = default;
  };
  MixerAudioBackend(OpenedDevice, int device_rate);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string_view name() const override { return "SDL2_mixer"; }
  VoiceId OpenVoice(std::string_view label) override;
  void CloseVoice(VoiceId voice) override;
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
            float volume) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void Advance(double seconds) override;

  int device_rate() const { return device_rate_; }
  int channel_count() const { return static_cast<int>(channel_open_.size()); }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct Converted {
    std::weak_ptr<const AudioClip> clip;  // tells a reused address from the clip it was made for
    std::vector<std::int16_t> frames;     // the chunk points into these
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };

  // A play asked for before its clip was ready.
  struct Waiting {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool paused = false;
    double waited = 0.0;
  };

  bool Valid(VoiceId voice) const;
  Waiting* WaitingOn(VoiceId voice);
  void Start(VoiceId voice, Mix_Chunk* chunk, const AudioClip& clip, bool loop, float volume);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void ForgetExpiredClips();

  int device_rate_;
  std::vector<bool> channel_open_;
  std::vector<bool> channel_paused_;
  std::vector<Waiting> waiting_;  // by voice; an empty clip waits for nothing
  std::map<const AudioClip*, Converted> converted_;
  bool play_error_logged_ = false;
};

}  // namespace engine
