#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKinds.h"

namespace gatehold {

// The flying melee enemy (enemy_kinds::kRaven). Its animations may drop it with Falling.
class Raven : public Enemy {
 public:
  static constexpr float kFallDistance = 3.0f;
  static constexpr float kFallSeconds = 1.0f;

  Raven();

  // Drops 3 units over a second; nothing follows its end.
  void Falling();
  // A fall still under way stops where it is.
  void Inactive() override;
};

}  // namespace gatehold
