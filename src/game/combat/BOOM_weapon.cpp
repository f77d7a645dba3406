/*
 * Adds torque after the base launch: force 500 at power 5 gives -0.6 * 500 / 5 = -60.
 */
#include "game/combat/BOOM_weapon.h"

namespace gatehold {

void BOOM_weapon::Shoot() {
  Weapon::Shoot();
  if (me) me->AddTorque(-kSpin * directionShot.Length() / power);
}

}  // namespace gatehold
