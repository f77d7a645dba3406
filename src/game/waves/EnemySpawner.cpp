/*
 * Runs the battle as a chain of timed tasks. SpawnEnemyBegin waits, then either composes a wave
 * (GenerateWave, GenerateSpawningArray, LaunchEnemies) or launches a boss, and raises the
 * difficulty for the next step. LaunchEnemies starts the next step itself; after a boss it is
 * AfterBossLaunch that does so. The steps share difficulty, enemy_amount and the two slot arrays,
 * which hold one wave at a time.
 */
#include "game/waves/EnemySpawner.h"

#include <algorithm>

#include "game/core/RunJournal.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/Boss_Pool_Manager.h"
#include "game/waves/EnemyPoolManager.h"
#include "game/waves/TreeSpawner.h"
#include "game/waves/Trol_Pool_Manager.h"
#include "game/waves/Witch_BOSS_Pool_Manager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Task.h"

namespace gatehold {

namespace {
bool MultipleOf(int value, int divisor) {
  return value % divisor == 0;
}
}  // namespace

void EnemySpawner::OnFirstFrame() {
  cur_bos = 1;
  // BossMultiplicator's own first frame writes 0 to the same value, so it has to run before this
  // one for the 1 to stand.
  BossMultiplicator::Of(runtime()).Multiplicator = 1;
  // Taken once: launches that fall back to my_pos do not follow the spawner if it moves later.
  my_pos = object().position();
  current_powerOfEnemy = 1;
  difficulty = 6;
  enemy_amount = 6;
  enemies_types.reserve(kReservedSlots);
  EnemySpawning.reserve(kReservedSlots);
  BeginSpawnStep(kFirstStepDelay);
}

// The spawner has to be active here: on an inactive object StartTask only logs a warning, and then
// no step would be pending to carry the chain on.
void EnemySpawner::BeginSpawnStep(float delay) {
  StartTask("SpawnEnemyBegin", SpawnEnemyBegin(delay));
}

engine::Task EnemySpawner::SpawnEnemyBegin(float delay) {
  co_await engine::WaitSeconds{delay};
  // The step's number for the tests below: the difficulty the wave was composed with, or the
  // raised one after a boss.
  int d = difficulty;
  if (!MultipleOf(difficulty - 5, 5)) {
    GenerateWave();
  } else {
    LaunchBoss();
    // The boss at 10 makes this 15, and the increment below makes it 16, so the waves 16 to 19
    // come before the boss at 20.
    difficulty += 5;
    enemy_amount += 1;
    d = difficulty;
  }
  difficulty = d + 1;
  // True exactly after a boss step.
  if (MultipleOf(d - 5, 5)) {
    // With the default limit of 6, the top tier goes from 1 to 6 over the first five bosses and
    // then stays there.
    current_powerOfEnemy = std::min(current_powerOfEnemy + 1, max_powerOfEnemy);
    delay_between_waves = std::min(delay_between_waves + 0.2f, max_delay);
  }
  // Tests the difficulty already raised: the step at 8 leaves 9, and 9 - 3 divides by 3, so the
  // wave at 9 has 7 slots instead of 6.
  if (MultipleOf(difficulty - 3, 3)) enemy_amount += 1;
}

int EnemySpawner::RandomOneTo(int m) {
  // Range leaves out its upper bound, hence m + 1.
  return m <= 1 ? 1 : runtime().random().Range(1, m + 1);
}

void EnemySpawner::GenerateWave() {
  // assign keeps the capacity, so a wave no larger than the last allocates nothing.
  enemies_types.assign(static_cast<size_t>(std::max(enemy_amount, 0)), 0);
  points = difficulty;
  // A first tier is never more than the points left, so this loop cannot overspend. The first wave
  // has 6 points, 6 slots and top tier 1, so each slot gets tier 1 and nothing is left for the
  // passes below.
  for (int32_t& tier : enemies_types) {
    if (points <= 0) break;
    tier = RandomOneTo(std::min(current_powerOfEnemy, points));
    points -= tier;
  }
  // Top-up passes: each takes the slot's whole new tier from the budget, not only the increase.
  for (int pass = 0; pass < 3; ++pass) {
    for (int32_t& tier : enemies_types) {
      if (points <= 0) break;
      // With top tier 3, a slot at 2 and 4 points left, the slot rises to 3 and 1 point remains. A
      // slot already at the top is cut back to it by the next line and still pays its tier. The
      // points may end below zero, which ends the passes.
      tier += RandomOneTo(std::min(current_powerOfEnemy - tier, points));
      tier = std::min(current_powerOfEnemy, tier);
      points -= tier;
    }
  }
  if (RunJournal* journal = runtime().FindSystem<RunJournal>()) {
    journal->Record(
        "wave", {{"difficulty", difficulty}, {"slots", enemy_amount}, {"tiers", enemies_types}});
  }
  GenerateSpawningArray();
}

const EnemySpawner::Pools& EnemySpawner::Tier(int tier) const {
  // Static because the function returns a reference, which must outlive the call.
  static const Pools kNone;
  switch (tier) {
    case 1:
      return enemy1;
    case 2:
      return enemy2;
    case 3:
      return enemy3;
    case 4:
      return enemy4;
    case 5:
      return enemy5;
    case 6:
      return enemy6;
    default:
      return kNone;
  }
}

void EnemySpawner::GenerateSpawningArray() {
  // Clears the pools of the wave before, so a slot skipped below stays empty.
  EnemySpawning.assign(enemies_types.size(), {});
  for (size_t i = 0; i < enemies_types.size(); ++i) {
    int tier = enemies_types[i];
    if (tier == 0) continue;
    const Pools& pools = Tier(tier);
    if (pools.empty()) {
      engine::log::Error("Tier {} has no enemy pool: its slot stays empty", tier);
      continue;
    }
    int count = static_cast<int>(pools.size());
    // A lone pool is taken without drawing a random number.
    EnemySpawning[i] = pools[count == 1 ? 0 : runtime().random().Range(0, count)];
  }
  StartTask("LaunchEnemies", LaunchEnemies());
}

engine::Task EnemySpawner::LaunchEnemies() {
  // By index: the slots are read afresh after every wait.
  for (size_t i = 0; i < EnemySpawning.size(); ++i) {
    if (EnemyPoolManager* pool = EnemySpawning[i].get())
      pool->LaunchEnemy(LaunchPositionFor(pool->object()));
    // Empty slots wait as well, and so does the last one: six slots take 6 * 2.3 = 13.8 s before
    // the next step's own delay begins.
    co_await engine::WaitSeconds{delay_between_enemys};
  }
  BeginSpawnStep(delay_between_waves);
}

// Goes by the name of the pool's object, so renaming one of these objects in the scene sends its
// enemies to my_pos without an error line.
engine::Vec2 EnemySpawner::LaunchPositionFor(const engine::SceneObject& pool) {
  const std::string& name = pool.name();
  if (name == "Witch_Spawner") {
    engine::Vec2 top = PositionOf(WitchPosition_top, "WitchPosition_top");
    engine::Vec2 bottom = PositionOf(WitchPosition_bottom, "WitchPosition_bottom");
    // Only the height is random; x comes from the top point alone.
    return {top.x, runtime().random().Range(bottom.y, top.y)};
  }
  if (name == "Fluffy_Spawner") return PositionOf(Fluffy_Spawn_Pos, "Fluffy_Spawn_Pos");
  if (name == "Raven_Spawner") return PositionOf(Raven_Spawn_Pos, "Raven_Spawn_Pos");
  if (name == "ClawEnemySpawner") return PositionOf(Claw_Spawn_Pos, "Claw_Spawn_Pos");
  return my_pos;
}

engine::Vec2 EnemySpawner::PositionOf(const engine::Handle<engine::SceneObject>& point,
                                      std::string_view what) {
  if (point) return point->position();
  engine::log::Error("The enemy spawner has no {}: launching at its own position", what);
  return my_pos;
}

void EnemySpawner::LaunchBoss() {
  engine::SceneObject* launched = nullptr;
  std::string_view kind;
  // Bosses 1, 2 and 3 take the first three cases, 4 gives remainder 0 and takes the default, and 5
  // starts the rotation again.
  switch (cur_bos % 4) {
    case 1:
      kind = "Ratbarb";
      if (Ratbarb_Spawner)
        launched = Ratbarb_Spawner->LaunchEnemy(
            PositionOf(ratbarb_spawn_position, "ratbarb_spawn_position"));
      break;
    case 2:
      kind = "Trol";
      if (Trol_Spawner)
        launched = Trol_Spawner->LaunchEnemy(PositionOf(trol_spawn_position, "trol_spawn_position"),
                                             false);
      break;
    case 3:
      kind = "Witch_BOSS";
      if (Witch_BOSS_Spawner)
        launched = Witch_BOSS_Spawner->LaunchEnemy(Witch_BOSS_Spawner->object().position());
      break;
    default:
      kind = "Tree_BOSS";
      if (Tree_Spawner) launched = Tree_Spawner->LaunchEnemy(Tree_Spawner->object().position());
      break;
  }
  // Recorded before the fallback below can raise the multiplicator.
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("boss", {{"difficulty", difficulty},
                             {"kind", std::string(kind)},
                             {"m", BossMultiplicator::Of(runtime()).Multiplicator}});
  // Moves on even when nothing was launched, so a missing boss does not hold up the rotation.
  cur_bos += 1;
  if (launched) return;
  // Only a scene built without this boss's pool gets here; rather than hold the waves for ever
  // the step ends at once, as if the boss had been beaten.
  engine::log::Error("The battle has no {} to launch: the waves go on in {} seconds", kind,
                     kAfterBossDelay);
  AfterBossLaunch(true);
}

// Each call starts another SpawnEnemyBegin wait, so a boss step must lead to exactly one call.
// With `multiplicate` false the chain goes on and the multiplicator stays as it is.
void EnemySpawner::AfterBossLaunch(bool multiplicate) {
  if (multiplicate) BossMultiplicator::Of(runtime()).Multiplicator += 1;
  BeginSpawnStep(kAfterBossDelay);
}

}  // namespace gatehold
