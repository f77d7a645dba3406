#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyStats.h"

namespace gatehold {

// An ordinary melee enemy, the weakest and most common: a small crab-goblin with one huge claw.
class EnemyClaw : public Enemy {
 public:
  static constexpr EnemyStats kStats{10, 3, 20, 1.25f, -3.0f, 5, 1.2f};

  EnemyClaw();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  std::string_view kind() const override { return "EnemyClaw"; }
};

}  // namespace gatehold
