#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/Vec2.h"

namespace gatehold {

class Boss_Pool_Manager;
class EnemyPoolManager;
class TreeSpawner;
class Trol_Pool_Manager;
class Witch_BOSS_Pool_Manager;

// The battle's director: an endless chain of spawn steps, four waves and then a boss, and again.
// A wave is composed at random from the difficulty budget (slots of power tiers, a pool for each
// slot) and launched one slot every 2.3 seconds; each step makes the next harder. A boss step
// launches the next boss of the rotation and holds the chain until the boss side calls
// AfterBossLaunch. Exactly one of these is pending at a time: a SpawnEnemyBegin wait, a
// LaunchEnemies run, or the call of AfterBossLaunch.
class EnemySpawner : public engine::Component {
 public:
  using Pools = std::vector<engine::Handle<EnemyPoolManager>>;

  static constexpr float kFirstStepDelay = 4.0f;
  // Slots a wave's arrays have room for from the start: a wave grows by a slot every few steps,
  // and this many come only after hours, so the waves of a battle never grow them.
  static constexpr size_t kReservedSlots = 256;
  static constexpr float kAfterBossDelay = 3.0f;

  int32_t difficulty = 0;            // budget of the next wave; also decides when a boss comes
  int32_t enemy_amount = 0;          // slots of the next wave
  int32_t current_powerOfEnemy = 0;  // highest tier a slot may take
  int32_t max_powerOfEnemy = 6;
  float delay_between_enemys = 2.3f;  // after each slot of a wave
  float delay_between_waves = 3.0f;   // before the step that follows a wave
  float max_delay = 4.0f;
  int32_t cur_bos = 0;                 // ordinal of the next boss; modulo 4 it picks the kind
  int32_t points = 0;                  // budget left while a wave is composed
  std::vector<int32_t> enemies_types;  // tier per slot, 0 = empty
  Pools EnemySpawning;                 // pool per slot; empty for an empty slot
  engine::Vec2 my_pos;

  // Settings from the battle scene: the common-enemy pools of each tier (every tier holds at
  // least one), the boss pools, and the entry points.
  Pools enemy1, enemy2, enemy3, enemy4, enemy5, enemy6;
  engine::Handle<Boss_Pool_Manager> Ratbarb_Spawner;
  engine::Handle<Trol_Pool_Manager> Trol_Spawner;
  engine::Handle<Witch_BOSS_Pool_Manager> Witch_BOSS_Spawner;
  engine::Handle<TreeSpawner> Tree_Spawner;
  engine::Handle<engine::SceneObject> ratbarb_spawn_position;
  engine::Handle<engine::SceneObject> trol_spawn_position;
  engine::Handle<engine::SceneObject> WitchPosition_top;
  engine::Handle<engine::SceneObject> WitchPosition_bottom;
  engine::Handle<engine::SceneObject> Fluffy_Spawn_Pos;
  engine::Handle<engine::SceneObject> Raven_Spawn_Pos;
  engine::Handle<engine::SceneObject> Claw_Spawn_Pos;

  void OnFirstFrame() override;

  // One spawn step after `delay` seconds of game time; started as the timed task
  // "SpawnEnemyBegin".
  engine::Task SpawnEnemyBegin(float delay);
  // Composes the wave's tiers from the budget, then GenerateSpawningArray.
  void GenerateWave();
  // Picks a pool for each slot, then starts the timed task "LaunchEnemies".
  void GenerateSpawningArray();
  // Launches the composed wave slot by slot, then starts the next step.
  engine::Task LaunchEnemies();
  void LaunchBoss();
  // The boss side's report that a boss step is over; the chain goes on 3.0 seconds later.
  void AfterBossLaunch(bool multiplicate);

  // The pools of tier 1..6; empty for any other tier.
  const Pools& Tier(int tier) const;

 private:
  void BeginSpawnStep(float delay);
  // A uniform integer 1..m; 1 when m is 1 or less, without a draw.
  int RandomOneTo(int m);
  engine::Vec2 LaunchPositionFor(const engine::SceneObject& pool);
  // The point's position; the spawner's own, with an error line, when the scene gave none.
  engine::Vec2 PositionOf(const engine::Handle<engine::SceneObject>& point, std::string_view what);
};

}  // namespace gatehold
