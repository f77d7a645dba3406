#pragma once

#include <SDL_events.h>

#include "platform/input/Key.h"

// SDL events built by hand, as the window would receive them. Tests and the autoplay feed these
// to Input::HandleEvent, so synthetic input takes the very path of real input.
namespace engine::synthetic_events {

// The touch device that injected fingers claim to come from; no real device is expected to
// use it, and it is neither of SDL's mouse/touch cross-over ids.
inline constexpr SDL_TouchID kInjectedTouchDevice = 0x6a7465;

// `type` is SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP; positions are normalised to the
// window, origin top left, as SDL reports them.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y,
                 float dx = 0.0f, float dy = 0.0f);
// Left button, window coordinates (origin top left).
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event MouseMotion(int x, int y, bool left_held);
SDL_Event KeyEvent(Key key, bool down, bool repeat = false);
// `window_event` is one of SDL_WINDOWEVENT_*.
SDL_Event Window(Uint8 window_event, int data1 = 0, int data2 = 0);

}  // namespace engine::synthetic_events
