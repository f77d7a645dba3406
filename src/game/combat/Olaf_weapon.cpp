/*
 * Replaces a zero RotatePower, which Shoot divides by. Force 300 at power 2 and the default 1.5
 * gives torque -100.
 */
#include "game/combat/Olaf_weapon.h"

namespace gatehold {

void Olaf_weapon::Prepare() {
  if (RotatePower == 0.0f) RotatePower = kDefaultRotatePower;
}

void Olaf_weapon::Shoot() {
  Weapon::Shoot();
  if (me) me->AddTorque(-directionShot.Length() / (RotatePower * power));
}

}  // namespace gatehold
