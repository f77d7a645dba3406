#pragma once

#include "game/combat/Weapon.h"

namespace gatehold {

// BOOM-BOOM's bomb: spins like Morgana's orb, by the length of the swipe.
class BOOM_weapon : public Weapon {
 public:
  // Torque per pixel of swipe: the force's length divided by the power.
  static constexpr float kSpin = 0.6f;

  void Shoot() override;
};

}  // namespace gatehold
