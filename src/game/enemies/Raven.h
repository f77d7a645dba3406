#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyStats.h"

namespace gatehold {

// A flying melee enemy: it goes furthest, over the castle, and dives at it without pause (its
// "Attack" trigger is set every frame once it has arrived). Its animations may drop it with
// Falling.
class Raven : public Enemy {
 public:
  static constexpr EnemyStats kStats{18, 15, 45, 1.8f, -7.7f, 55, 0.0f};
  static constexpr float kFallDistance = 3.0f;
  static constexpr float kFallSeconds = 1.0f;

  Raven();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  void CheckCurrHealth();

  // Drops 3 units over a second; nothing follows its end.
  void Falling();
  // A fall still under way stops where it is.
  void Inactive() override;

  std::string_view kind() const override { return "Raven"; }
};

}  // namespace gatehold
