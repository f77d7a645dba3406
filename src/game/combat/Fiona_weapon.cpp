/*
 * Aims the arrow by the stored swipe before the base TurnOn runs, then realigns it on every
 * physics step.
 */
#include "game/combat/Fiona_weapon.h"

#include "game/combat/EventManager.h"

namespace gatehold {

void Fiona_weapon::Prepare() {
  if (me && center_mass) me->set_center_of_mass(center_mass->local_position());
}

void Fiona_weapon::TurnOn() {
  // Napram is stored after the swipe event, so this must not run inside a swipe handler.
  object().set_rotation(AngleFromXAxis(EventManager::Of(runtime()).Napram));
  Weapon::TurnOn();
}

void Fiona_weapon::OnPhysicsStep() {
  NoseAlongFlight();
}

}  // namespace gatehold
