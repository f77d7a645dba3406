#pragma once

#include "game/combat/Weapon.h"

namespace gatehold {

// Morgana's orb: spins by the length of the swipe, whatever the power.
class Morgana_weapon : public Weapon {
 public:
  // Torque per pixel of swipe: the force's length divided by the power.
  static constexpr float kSpin = 0.6f;

  void Shoot() override;
};

}  // namespace gatehold
