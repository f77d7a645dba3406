#pragma once

#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyStats.h"

namespace gatehold {

// The strongest melee enemy. Hit down to half its health or less, it shows its regeneration
// effect and heals 45 a second, at once and then every second, until its health is above 70 %.
class Werevolf : public Enemy {
 public:
  static constexpr EnemyStats kStats{100, 50, 550, 1.3f, -2.95f, 40, 1.1f};
  static constexpr int kHealPerSecond = 45;
  static constexpr double kRegenerationStart = 0.5;  // share of max_health
  static constexpr double kRegenerationEnd = 0.7;

  engine::Handle<engine::SceneObject> health_regen;  // the visible effect, from the template

  Werevolf();

  void OnCreated() override;
  void OnFirstFrame() override;
  void AssignValues();
  // Restores an unset health, then starts the regeneration when health is low enough.
  void CheckCurrHealth();
  void BeginHealthRegen();

  void TakeDmg(int dm) override;
  void Inactive() override;

  std::string_view kind() const override { return "Werevolf"; }

 private:
  engine::Task RegenerateHealth();
  void ShowRegeneration(bool shown);

  bool regenerating = false;
};

}  // namespace gatehold
