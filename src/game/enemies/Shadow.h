#pragma once

#include <string_view>

#include "game/enemies/EnemyStats.h"
#include "game/enemies/RangeEnemy.h"

namespace gatehold {

// The strongest ranged enemy: it shoots from furthest away, and its second shot (DooDmg) also
// steals life: 70 health whenever at least 55 are missing, so up to 15 above its maximum.
class Shadow : public RangeEnemy {
 public:
  static constexpr EnemyStats kStats{100, 85, 800, 1.15f, 1.25f, 70, 1.5f};

  Shadow();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  static constexpr int kLifeSteal = 70;
  static constexpr int kLifeStealBelowMax = 55;

  void DooDmg() override;
  void LifeSteal();

  std::string_view kind() const override { return "Shadow"; }
};

}  // namespace gatehold
