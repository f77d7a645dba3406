#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/Log.h"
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

class ControllerRumble : public Haptics::Device {
 public:
  explicit ControllerRumble(SDL_GameController* controller) : controller_(controller) {}
  ~ControllerRumble() override {
    SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  void Pulse(float strength, int milliseconds) override {
    auto motor = static_cast<uint16_t>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, motor, motor, static_cast<uint32_t>(milliseconds));
  }

 private:
  SDL_GameController* controller_;
};

class HapticRumble : public Haptics::Device {
 public:
  explicit HapticRumble(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~HapticRumble() override {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  HapticRumble(const HapticRumble&) = delete;
  HapticRumble& operator=(const HapticRumble&) = delete;

  void Pulse(float strength, int milliseconds) override {
    SDL_HapticRumblePlay(haptic_, strength, static_cast<uint32_t>(milliseconds));
  }

 private:
  SDL_Haptic* haptic_;
};

std::unique_ptr<Haptics::Device> OpenController() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller)) {
      log::Info("Vibration through the game controller '{}'",
                SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "");
      return std::make_unique<ControllerRumble>(controller);
    }
    SDL_GameControllerClose(controller);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return nullptr;
}

std::unique_ptr<Haptics::Device> OpenHaptic() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      log::Info("Vibration through the haptic device '{}'",
                SDL_HapticName(i) ? SDL_HapticName(i) : "");
      return std::make_unique<HapticRumble>(haptic);
    }
    SDL_HapticClose(haptic);
  }
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

#endif

}  // namespace

std::unique_ptr<Haptics::Device> OpenHapticDevice() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserVibration>();
#else
  if (auto controller = OpenController()) return controller;
  return OpenHaptic();
#endif
}

}  // namespace engine
