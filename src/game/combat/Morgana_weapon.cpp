/*
 * Divides the power out of the spin after launching: force 300 at power 2 gives torque -90.
 */
#include "game/combat/Morgana_weapon.h"

namespace gatehold {

void Morgana_weapon::Shoot() {
  Weapon::Shoot();
  if (me) me->AddTorque(-kSpin * directionShot.Length() / power);
}

}  // namespace gatehold
