/*
 * Finds one vibrating device for the platform and wraps it as a Haptics::Device. A web build hands
 * pulses to the browser; elsewhere a rumbling game controller is tried before a haptic device, and
 * the result is nullptr when neither opens. Each desktop opener starts one SDL subsystem for its
 * search. On success the returned SdlRumble takes over that hold and gives it back when destroyed;
 * a search that finds nothing gives it back itself.
 */
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/Log.h"
#include "platform/SdlGlobals.h"
#include "platform/haptics/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__

// navigator.vibrate; the browser ignores it where the device cannot vibrate.
class BrowserVibration : public Haptics::Device {
 public:
  void Pulse(float /*strength*/, int milliseconds) override { emscripten_vibrate(milliseconds); }
};

#else

// A rumbling SDL device, closed with its subsystem when the game goes.
class SdlRumble : public Haptics::Device {
 public:
  using Play = std::function<void(float strength, uint32_t milliseconds)>;
  SdlRumble(uint32_t subsystem, Play play, std::function<void()> close)
      : subsystem_(subsystem), play_(std::move(play)), close_(std::move(close)) {}
  ~SdlRumble() override {
    // The handle belongs to the subsystem, so it must close while that subsystem is still up.
    close_();
    QuitSdlSubsystem(subsystem_);
  }
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  void Pulse(float strength, int milliseconds) override {
    play_(strength, static_cast<uint32_t>(milliseconds));
  }

 private:
  uint32_t subsystem_;
  Play play_;
  std::function<void()> close_;
};

std::unique_ptr<Haptics::Device> OpenController() {
  if (InitSdlSubsystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller)) {
      log::Info("Vibration through the game controller '{}'",
                SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "");
      return std::make_unique<SdlRumble>(
          SDL_INIT_GAMECONTROLLER,
          [controller](float strength, uint32_t milliseconds) {
            // Strength must already lie in 0..1, as Haptics::Pulse clamps it: 0.5 becomes 32767
            // after truncation, while a value above 1 would not fit the 16 bits. Both motors get
            // the same level.
            auto motor = static_cast<uint16_t>(strength * 0xFFFF);
            SDL_GameControllerRumble(controller, motor, motor, milliseconds);
          },
          [controller] { SDL_GameControllerClose(controller); });
    }
    // Opened just to ask about rumble; the handle has no owner yet, so it is closed before the
    // next index.
    SDL_GameControllerClose(controller);
  }
  QuitSdlSubsystem(SDL_INIT_GAMECONTROLLER);
  return nullptr;
}

std::unique_ptr<Haptics::Device> OpenHaptic() {
  if (InitSdlSubsystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    // SDL plays a simple rumble after a successful init, so a device that fails here is passed
    // over like one without rumble.
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      log::Info("Vibration through the haptic device '{}'",
                SDL_HapticName(i) ? SDL_HapticName(i) : "");
      return std::make_unique<SdlRumble>(
          SDL_INIT_HAPTIC,
          [haptic](float strength, uint32_t milliseconds) {
            SDL_HapticRumblePlay(haptic, strength, milliseconds);
          },
          [haptic] { SDL_HapticClose(haptic); });
    }
    SDL_HapticClose(haptic);
  }
  QuitSdlSubsystem(SDL_INIT_HAPTIC);
  return nullptr;
}

#endif

}  // namespace

std::unique_ptr<Haptics::Device> OpenHapticDevice() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserVibration>();
#else
  // A controller subsystem that fails to start also gives nullptr, so the haptic search still gets
  // its turn.
  if (auto controller = OpenController()) return controller;
  return OpenHaptic();
#endif
}

}  // namespace engine
