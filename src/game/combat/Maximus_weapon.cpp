/*
 * Realigns the nose on every physics step, so its angle follows the curve of the flight.
 */
#include "game/combat/Maximus_weapon.h"

namespace gatehold {

void Maximus_weapon::OnPhysicsStep() {
  NoseAlongFlight();
}

}  // namespace gatehold
