#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixerLibrary.h"

namespace engine {

// Frees a chunk through the loaded library.
struct MixerChunkDeleter {
  decltype(&Mix_FreeChunk) free = nullptr;
  void operator()(Mix_Chunk* chunk) const { free(chunk); }
};

// Sound through SDL2_mixer: the device opened at 44100 Hz, 16-bit stereo, one mixer channel
// per voice. Each clip is converted once to a chunk the backend owns.
//
// Opening a device can take a tenth of a second or more (a sound server to reach, or drivers to
// try and give up on), so it happens in the background: the backend is there at once, and what
// is asked of it meanwhile waits for the device as a play waits for a clip still being rendered.
// If no device opens, the backend plays nothing from then on and says so in one line.
//
// A clip still being rendered waits on its voice: a looping one (music) starts as soon as it is
// ready, a short one only if it is ready within kLateStartSeconds, since a sound effect heard
// long after its cause is worse than none.
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  static constexpr double kLateStartSeconds = 0.15;

  // What opening the device came to: the rate it plays at, or why there is none.
  struct Opening {
    std::optional<MixerLibrary> mixer = std::nullopt;  // loaded by the opener, off the main thread
    bool opened = false;
    int rate = 0;
    std::string why_not;
  };
  using Opener = std::function<Opening()>;
  // SDL's audio and SDL2_mixer's device; on failure both are closed again. The backend runs it
  // on a thread of its own while the main thread makes no other SDL subsystem start or stop
  // (the window's are up before and down after the runtime's audio).
  static Opening OpenDevice();

  enum class DeviceState { kOpening, kOpen, kNone };

  // Starts `open` in the background (at once where there are no threads) and returns.
  explicit MixerAudioBackend(Opener open = OpenDevice);
  // Opens and waits: nullptr, with the reason in `why_not`, when no device opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& why_not);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // As the main thread last saw it; Advance and WaitForDevice look again.
  DeviceState device_state() const { return state_; }
  // Blocks until the device opened or failed to.
  DeviceState WaitForDevice();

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
  bool may_sound() const override { return state_ != DeviceState::kNone; }

  // 0 until the device is open.
  int device_rate() const { return device_rate_; }
  int channel_count() const { return static_cast<int>(channel_open_.size()); }

 private:
  struct Converted {
    std::weak_ptr<const AudioClip> clip;  // tells a reused address from the clip it was made for
    std::vector<std::int16_t> frames;     // the chunk points into these
    std::unique_ptr<Mix_Chunk, MixerChunkDeleter> chunk;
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
  bool device_open() const { return state_ == DeviceState::kOpen; }
  // The library's functions: there once the device is open.
  const MixerLibrary& mixer() const { return *opening_.mixer; }
  // Takes what the opener found, once it has finished.
  void TakeOpening();
  Waiting* WaitingOn(VoiceId voice);
  void Start(VoiceId voice, Mix_Chunk* chunk, const AudioClip& clip, bool loop, float volume);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void ForgetExpiredClips();

  DeviceState state_ = DeviceState::kOpening;
  std::atomic<bool> opening_done_{false};  // set by the opener after it wrote opening_
  Opening opening_;
  std::thread opener_;
  // Clips readied before the device was there, to ready once it is.
  std::vector<std::weak_ptr<const AudioClip>> to_prepare_;

  int device_rate_ = 0;
  std::vector<bool> channel_open_;
  std::vector<bool> channel_paused_;
  std::vector<Waiting> waiting_;  // by voice; an empty clip waits for nothing
  std::map<const AudioClip*, Converted> converted_;
  bool play_error_logged_ = false;
};

}  // namespace engine
