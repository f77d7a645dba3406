#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyStats.h"

namespace gatehold {

// An ordinary melee enemy: a centaur with a spear, twice as fast as the others, that hits hard
// and seldom.
class Kentavr : public Enemy {
 public:
  static constexpr EnemyStats kStats{55, 35, 245, 2.5f, -2.65f, 28, 1.5f};

  Kentavr();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  std::string_view kind() const override { return "Kentavr"; }
};

}  // namespace gatehold
