#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKinds.h"

namespace gatehold {

// The strongest melee enemy. Hit down to half its health or less, it shows its regeneration
// effect and heals 45 a second, at once and then every second, until its health is above 70 %.
class Werevolf : public Enemy {
 public:
  static constexpr int kHealPerSecond = 45;
  static constexpr double kRegenerationStart = 0.5;  // share of max_health
  static constexpr double kRegenerationEnd = 0.7;

  engine::Handle<engine::SceneObject> health_regen;  // the visible effect, from the template

  Werevolf();

  // Restores an unset health, then starts the regeneration when health is low enough.
  void CheckCurrHealth() override;
  void BeginHealthRegen();

  void TakeDmg(int dm) override;
  void Inactive() override;

 private:
  engine::Task RegenerateHealth();
  void ShowRegeneration(bool shown);

  bool regenerating = false;
};

}  // namespace gatehold
