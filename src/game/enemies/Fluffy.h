#pragma once

#include <string_view>

#include "game/enemies/EnemyStats.h"
#include "game/enemies/RangeEnemy.h"

namespace gatehold {

// A ranged enemy whose spit reaches the castle in an arc. Unlike the others it keeps the
// hero's damage as it stands, with no fallback when there is none.
class Fluffy : public RangeEnemy {
 public:
  static constexpr EnemyStats kStats{25, 12, 55, 1.15f, -0.65f, 15, 1.5f};

  Fluffy();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  std::string_view kind() const override { return "Fluffy"; }
};

}  // namespace gatehold
