#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyStats.h"

namespace gatehold {

// An ordinary melee enemy: a walking stump, frail but worth many points.
class Tree_Beast : public Enemy {
 public:
  static constexpr EnemyStats kStats{75, 5, 65, 1.4f, -3.35f, 25, 1.0f};

  Tree_Beast();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  std::string_view kind() const override { return "Tree_Beast"; }
};

}  // namespace gatehold
