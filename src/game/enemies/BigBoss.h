#pragma once

#include <string_view>

#include "game/enemies/EnemyStats.h"
#include "game/enemies/Foe.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace gatehold {

class EnemySpawner;

// What one boss kind's values are at a boss multiplier M.
struct BossValues {
  int points = 0;
  int price = 0;
  int max_health = 0;
  int dmg = 0;
  float speed = 0.0f;
  float target = 0.0f;
  float delay_between_attack = 0.0f;

  EnemyStats stats() const {
    return {points, price, max_health, speed, target, dmg, delay_between_attack};
  }
};

// What the big bosses (Ratbarb, Trol, Tree_BOSS, Beast) share. They walk and attack as every Foe
// does, but are no Enemy: every launch takes the values of the boss multiplier of that moment,
// they log their attack loop and their hits, a death counts in `boss_slayed`, and the end of the
// death animation reports to the wave spawner.
//
// The value fields are written only by AssignValues; they are public for the tests, the bot and
// the scene's look-ups, never set by a template.
class BigBoss : public Foe {
 public:
  engine::Handle<EnemySpawner> enemy_spawn;
  engine::Handle<engine::SceneObject> enemy_spawner;  // "EnemySpawner"

  BigBoss();
  ~BigBoss() override;

  void TakeDmg(int dm) override;
  // The end of the death animation: parked, back in the pool, and the waves go on.
  void Inactive() override;
  // The kind's values at boss multiplier M.
  virtual BossValues ValuesAt(int M) const = 0;

  // Launch: solid, the values of this moment's M, full health, and the walk.
  virtual void Become_Normal();
  // The report to the wave spawner: the multiplier grows and the next step follows.
  void LaunchEnemySpawn();

  void OnCreated() override;
  // Every launch shows the boss on the banner.
  void OnActivated() override;

 protected:
  // The values of the current Multiplicator.
  EnemyStats StatsNow() const override;
  // The death's shared steps after the kind's own: the run report and, where a kind pays
  // otherwise, its own override.
  virtual void PayReward();
  void RecordDown();
};

}  // namespace gatehold
