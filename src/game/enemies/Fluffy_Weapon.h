#pragma once

#include "game/enemies/Enemy_Weapon.h"

namespace gatehold {

// The fluffy's spit: it reaches the castle in one jump of `power_of_jump` instead of a line.
class Fluffy_Weapon : public Enemy_Weapon {
 public:
  float power_of_jump = 1.0f;  // the height of the jump, from the template

  void TurnOn(engine::Vec2 target, int dmg) override;
};

}  // namespace gatehold
