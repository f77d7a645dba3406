#pragma once

#include <string_view>

#include "game/enemies/EnemyStats.h"
#include "game/enemies/RangeEnemy.h"

namespace gatehold {

// A ranged enemy that flies in at a random height and throws potions from just past the middle.
class Witch : public RangeEnemy {
 public:
  static constexpr EnemyStats kStats{30, 18, 100, 1.25f, -0.1f, 10, 2.0f};

  Witch();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  std::string_view kind() const override { return "Witch"; }
};

}  // namespace gatehold
