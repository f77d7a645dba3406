/*
 * Turns a kind of feedback into a pulse by table look-up, and does nothing when the runtime has no
 * haptics system.
 */
#include "game/core/Vibration.h"

#include "platform/Runtime.h"
#include "platform/haptics/Haptics.h"

namespace gatehold {

namespace {

struct Pulse {
  float strength;
  int milliseconds;
};

// Indexed by Vibration.
constexpr Pulse kPulses[] = {{0.25f, 15}, {0.45f, 30}, {0.7f, 45}, {1.0f, 90}};

}  // namespace

void Vibrate(engine::Runtime& runtime, Vibration what) {
  auto* haptics = runtime.FindSystem<engine::Haptics>();
  if (!haptics) return;
  // The enumerator is the index, so kPulses needs its rows in enum order: kCriticalHit is 2 and
  // gives {0.7f, 45}.
  const Pulse& pulse = kPulses[static_cast<int>(what)];
  haptics->Pulse(pulse.strength, pulse.milliseconds);
}

}  // namespace gatehold
