/*
 * Swaps the straight flight for a jump tween; the landing still runs the inherited DoDmg.
 */
#include "game/enemies/Fluffy_Weapon.h"

#include "platform/tween/TweenSystem.h"

namespace gatehold {

void Fluffy_Weapon::TurnOn(engine::Vec2 target, int dmg) {
  if (engine::TweenSystem* system = tweens())
    system->Jump(object(), target, power_of_jump, time, [this] { DoDmg(); });
  my_dmg = dmg;
}

}  // namespace gatehold
