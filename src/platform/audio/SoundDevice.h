#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/MixerLibrary.h"

namespace engine {

// SDL's audio and SDL2_mixer's device, opened once and kept for as long as anyone holds it, so
// that the runtimes a program builds one after another play on the same device in turn. Closing
// a device and opening it again at once is not safe everywhere: in the browser the old device's
// audio node may still call in with the freed device after the new one opened.
//
// Opening can take a tenth of a second or more (a sound server to reach, or drivers to try and
// give up on), so it happens in the background; where there are no threads (the browser) it
// may wait until the program has shown its first frame, before which nothing is heard anyway.
class SoundDevice {
 public:
  static constexpr int kRate = 44100;
  // When the opener runs: at once, or at Begin (or at the first Wait, whichever comes first).
  enum class Start { kNow, kLater };

  // What opening the device came to: the rate it plays at, or why there is none.
  struct Opening {
    std::optional<MixerLibrary> mixer = std::nullopt;  // loaded by the opener, off the main thread
    bool opened = false;
    int rate = 0;
    std::string why_not;
  };
  using Opener = std::function<Opening()>;
  // The real device; on failure SDL's audio is closed again. It runs on a thread of its own
  // while the main thread makes no other SDL subsystem start or stop (the window's are up before
  // and down after the device).
  static Opening OpenDefault();

  // Starts `open` in the background (at once where there are no threads) and returns; with
  // Start::kLater it starts at Begin.
  explicit SoundDevice(Opener open = OpenDefault, Start start = Start::kNow);
  // Closes what opened, after the opener has finished.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Starts the opener if it has not started yet; once is enough.
  void Begin();
  // Whether the opener has finished, so that opening() may be read.
  bool settled() const { return done_.load(std::memory_order_acquire); }
  // Blocks until the opener has finished (starting it first if it waited for Begin).
  void Wait();
  // Only once settled.
  const Opening& opening() const { return opening_; }

 private:
  Opening opening_;
  Opener open_;                    // until it starts
  std::atomic<bool> done_{false};  // set by the opener after it wrote opening_
  std::thread opener_;
};

}  // namespace engine
