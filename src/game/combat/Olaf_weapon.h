#pragma once

#include "game/combat/Weapon.h"

namespace gatehold {

// Olaf's throwing axe: spins as it flies, faster the harder it is thrown.
class Olaf_weapon : public Weapon {
 public:
  // Slows the spin; a template that leaves it 0 gets kDefaultRotatePower.
  float RotatePower = 0.0f;
  static constexpr float kDefaultRotatePower = 1.5f;

  void Shoot() override;

 protected:
  void Prepare() override;
};

}  // namespace gatehold
