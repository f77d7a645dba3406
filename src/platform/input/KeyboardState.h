#pragma once

#include <array>
#include <cstdint>

#include "platform/input/Key.h"

namespace engine {

// Which keys are held, and which went down or up in this frame. Keys are kept in a fixed table
// indexed from their keycode, so no key press reaches the heap. Keycodes outside the table (a
// letter of a non-Latin layout) are not tracked.
class KeyboardState {
 public:
  // Forgets this frame's downs and ups; held keys stay held.
  void BeginFrame();
  void Press(Key key);
  void Release(Key key);
  // Lets go of every key without reporting an up (the window lost the keyboard).
  void ReleaseAllSilently();

  bool held(Key key) const { return Has(key, kHeld); }
  bool went_down(Key key) const { return Has(key, kDown); }
  bool went_up(Key key) const { return Has(key, kUp); }

 private:
  static constexpr std::uint8_t kHeld = 1;
  static constexpr std::uint8_t kDown = 2;
  static constexpr std::uint8_t kUp = 4;
  static constexpr int kPlainKeys = 512;
  static constexpr int kSlots = kPlainKeys * 2;

  // -1 for a key outside the table.
  static int Slot(Key key);
  bool Has(Key key, std::uint8_t flag) const;

  std::array<std::uint8_t, kSlots> flags_{};
};

}  // namespace engine
