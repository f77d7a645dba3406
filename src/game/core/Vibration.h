#pragma once

namespace engine {
class Runtime;
}

namespace gatehold {

// What the player feels in the hand, where the device can vibrate and the option allows it:
// a light tick for a throw, a firmer one for a hit (firmer still when critical), and a long
// thud when the castle takes a blow. Feeling changes nothing in the battle.
enum class Vibration { kThrow, kHit, kCriticalHit, kCastleBlow };

void Vibrate(engine::Runtime& runtime, Vibration what);

}  // namespace gatehold
