#pragma once

#include <string_view>

#include "game/enemies/EnemyKinds.h"
#include "game/enemies/RangeEnemy.h"

namespace gatehold {

// The strongest ranged enemy: it shoots from furthest away, and its second shot (DooDmg) also
// steals life: 70 health whenever at least 55 are missing, so up to 15 above its maximum.
class Shadow : public RangeEnemy {
 public:
  Shadow();

  static constexpr int kLifeSteal = 70;
  static constexpr int kLifeStealBelowMax = 55;

  void DooDmg() override;
  void LifeSteal();
};

}  // namespace gatehold
