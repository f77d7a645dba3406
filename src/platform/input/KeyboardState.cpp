#include "platform/input/KeyboardState.h"

namespace engine {

int KeyboardState::Slot(Key key) {
  auto code = static_cast<SDL_Keycode>(key);
  // Keys without a character carry their scancode under SDLK_SCANCODE_MASK; they go in the
  // upper half of the table.
  if (code & SDLK_SCANCODE_MASK) {
    int scancode = code & ~SDLK_SCANCODE_MASK;
    return scancode >= 0 && scancode < kPlainKeys ? kPlainKeys + scancode : -1;
  }
  return code >= 0 && code < kPlainKeys ? code : -1;
}

bool KeyboardState::Has(Key key, std::uint8_t flag) const {
  int slot = Slot(key);
  return slot >= 0 && (flags_[slot] & flag) != 0;
}

void KeyboardState::BeginFrame() {
  for (auto& flags : flags_) flags &= kHeld;
}

void KeyboardState::Press(Key key) {
  int slot = Slot(key);
  if (slot < 0 || (flags_[slot] & kHeld)) return;
  flags_[slot] |= kHeld | kDown;
}

void KeyboardState::Release(Key key) {
  int slot = Slot(key);
  // An up without its down (the key was held when the window took focus) reports nothing.
  if (slot < 0 || !(flags_[slot] & kHeld)) return;
  flags_[slot] = static_cast<std::uint8_t>((flags_[slot] & ~kHeld) | kUp);
}

void KeyboardState::ReleaseAllSilently() {
  for (auto& flags : flags_) flags &= static_cast<std::uint8_t>(~kHeld);
}

}  // namespace engine
