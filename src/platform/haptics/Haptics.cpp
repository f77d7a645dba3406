/*
 * Limits, counts and forwards pulses: strength 1.4 for 0 ms reaches the device as 1.0 for 1 ms.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>

namespace engine {

Haptics::~Haptics() = default;

void Haptics::Pulse(float strength, int milliseconds) {
  if (!enabled_) return;
  strength = std::clamp(strength, 0.0f, 1.0f);
  milliseconds = std::max(milliseconds, 1);
  ++pulses_;
  last_milliseconds_ = milliseconds;
  if (device_) device_->Pulse(strength, milliseconds);
}

}  // namespace engine
