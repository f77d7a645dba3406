#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyStats.h"

namespace gatehold {

// An ordinary melee enemy: a skeleton with sword and shield; slow and sturdy.
class Skeleton : public Enemy {
 public:
  static constexpr EnemyStats kStats{25, 25, 180, 1.25f, -2.85f, 20, 1.0f};

  Skeleton();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  std::string_view kind() const override { return "Skeleton"; }
};

}  // namespace gatehold
