#pragma once

#include "game/combat/Weapon.h"

namespace gatehold {

// Fiona's arrow: heavier at the head, it starts along the swipe and keeps its nose along its
// flight.
class Fiona_weapon : public Weapon {
 public:
  void TurnOn() override;
  void OnPhysicsStep() override;

 protected:
  void Prepare() override;
};

}  // namespace gatehold
