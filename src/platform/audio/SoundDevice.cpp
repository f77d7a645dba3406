/*
 * Opens SDL audio and the mixer's device through an opener that runs on a thread, or inline where
 * there are none, and closes them in the destructor. The opener writes opening_ and then sets
 * done_ with release order, so a reader that sees settled() return true also sees the whole
 * result.
 */
#include "platform/audio/SoundDevice.h"

#include <utility>

#include <SDL.h>

#include <fmt/format.h>

#include "platform/SdlGlobals.h"
#include "platform/Threads.h"

namespace engine {

namespace {

constexpr int kBufferFrames = 1024;

}  // namespace

SoundDevice::Opening SoundDevice::OpenDefault() {
  std::string why_not;
  std::optional<MixerLibrary> mixer = MixerLibrary::Load(why_not);
  if (!mixer) return {.why_not = fmt::format("SDL2_mixer: {}", why_not)};
  if (InitSdlSubsystem(SDL_INIT_AUDIO) != 0)
    return {.why_not = fmt::format("SDL audio: {}", SDL_GetError())};
  // No changes allowed: SDL converts for the device, so our chunks always match the mixer.
  if (mixer->OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    // The message is built before SDL's audio is shut down, as that may replace the error text.
    Opening failed{.why_not = fmt::format("SDL2_mixer: {}", Mix_GetError())};
    QuitSdlSubsystem(SDL_INIT_AUDIO);
    return failed;
  }
  int rate = kRate;
  Uint16 format = 0;
  int channels = 0;
  mixer->QuerySpec(&rate, &format, &channels);
  return {.mixer = std::move(mixer), .opened = true, .rate = rate, .why_not = {}};
}

SoundDevice::SoundDevice(Opener open, Start start) : open_(std::move(open)) {
  if (start == Start::kNow) Begin();
}

void SoundDevice::Begin() {
  if (!open_) return;
  // Emptying open_ makes a second Begin do nothing, and tells the destructor that an opener was
  // started.
  auto run = [this, open = std::exchange(open_, nullptr)] {
    opening_ = open();
    done_.store(true, std::memory_order_release);
  };
#if GATEHOLD_THREADS
  opener_ = std::thread([run = std::move(run)] {
    run();
    ReleaseSdlThreadData();
  });
#else
  run();
#endif
}

SoundDevice::~SoundDevice() {
  if (open_) return;  // never begun: nothing opened
  Wait();
  if (!opening_.opened) return;  // the opener closed what it began
  // Undone in reverse order: the device first, then the subsystem it runs on.
  opening_.mixer->CloseAudio();
  QuitSdlSubsystem(SDL_INIT_AUDIO);
}

void SoundDevice::Wait() {
  Begin();
  // After the first join the thread is no longer joinable, so Wait may be called repeatedly.
  if (opener_.joinable()) opener_.join();
}

}  // namespace engine
