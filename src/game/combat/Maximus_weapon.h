#pragma once

#include "game/combat/Weapon.h"

namespace gatehold {

// Maximus's javelin: keeps its nose along its flight.
class Maximus_weapon : public Weapon {
 public:
  void OnPhysicsStep() override;
};

}  // namespace gatehold
