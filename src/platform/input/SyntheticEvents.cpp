/*
 * Builds SDL events by hand from a zeroed struct and returns them by value; nothing is pushed onto
 * SDL's queue. Fields that are not set stay zero, the timestamp among them, so such an event
 * carries no time.
 */
#include "platform/input/SyntheticEvents.h"

#include <SDL_mouse.h>

namespace engine::synthetic_events {

SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y, float dx,
                 float dy) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.dx = dx;
  event.tfinger.dy = dy;
  // Pressure is all or nothing: full for a press or a move, zero once the finger lifts.
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  return event;
}

SDL_Event MouseButton(bool down, int x, int y, Uint8 button) {
  SDL_Event event{};
  event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  // Zero differs from SDL_TOUCH_MOUSEID, so the event does not pass for a mouse event that SDL
  // derived from a touch.
  event.button.which = 0;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, bool left_held) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.which = 0;
  // This is a mask of held buttons, not a button number.
  event.motion.state = left_held ? SDL_BUTTON_LMASK : 0;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event KeyEvent(Key key, bool down, bool repeat) {
  SDL_Event event{};
  event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  // Only the keycode is filled in; the scancode stays SDL_SCANCODE_UNKNOWN.
  event.key.keysym.sym = static_cast<SDL_Keycode>(key);
  return event;
}

SDL_Event Window(Uint8 window_event, int data1, int data2) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = window_event;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

}  // namespace engine::synthetic_events
