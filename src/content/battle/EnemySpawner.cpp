#include "content/battle/EnemySpawner.h"

#include <array>
#include <string>
#include <string_view>

#include "content/Layout.h"
#include "content/battle/BossTemplates.h"
#include "content/battle/EnemyProjectiles.h"
#include "content/battle/EnemyTemplates.h"
#include "content/battle/RangedEnemyTemplates.h"
#include "game/waves/BeastSpawner.h"
#include "game/waves/Boss_Pool_Manager.h"
#include "game/waves/EnemyPoolManager.h"
#include "game/waves/EnemySpawner.h"
#include "game/waves/TreeSpawner.h"
#include "game/waves/Trol_Pool_Manager.h"
#include "game/waves/Witch_BOSS_Pool_Manager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold::content {

namespace {

// Entry points, just right of the view (which shows x from -8.9 to 8.9 at 16:9).
constexpr engine::Vec2 kCommonEntry{10.5f, layout::kGroundY};
constexpr engine::Vec2 kClawEntry{10.5f, layout::kGroundY - 0.1f};  // a step nearer the viewer
constexpr engine::Vec2 kRavenEntry{10.5f, 1.2f};  // flies over the castle's wall walk
constexpr engine::Vec2 kFluffyEntry{10.5f, layout::kGroundY};
// Witches walk in on the ground, a little nearer the viewer or further away.
constexpr engine::Vec2 kWitchTop{10.5f, layout::kGroundY + 0.15f};
constexpr engine::Vec2 kWitchBottom{10.5f, layout::kGroundY - 0.2f};
// Bosses enter from further off, so that their wide pictures come in from outside the view.
constexpr engine::Vec2 kRatbarbEntry{11.5f, layout::kGroundY};
constexpr engine::Vec2 kTrolEntry{12.0f, layout::kGroundY};
constexpr engine::Vec2 kWitchBossEntry{11.5f, layout::kGroundY};
constexpr engine::Vec2 kTreeBossEntry{11.5f, layout::kGroundY};
// The tree stops at x 4.5; its minions step out in front of it.
constexpr engine::Vec2 kTreeMinionAt{3.4f, layout::kGroundY - 0.1f};

struct PoolPlan {
  const char* name;  // the wave spawner picks some entry points by the pool's name
  std::string_view template_path;
  int tier;
};

// One pool per kind, the tiers rising with health: claw 20 and mud 28, raven 45 and fluffy 55,
// tree beast 65 and witch 100, skeleton 180, centaur 245, werevolf 550 and shadow 800.
constexpr std::array<PoolPlan, 10> kPools = {{
    {"ClawEnemySpawner", kEnemyClawTemplate, 1},
    {"Mud_Spawner", kMudTemplate, 1},
    {"Raven_Spawner", kRavenTemplate, 2},
    {"Fluffy_Spawner", kFluffyTemplate, 2},
    {"Tree_Beast_Spawner", kTreeBeastTemplate, 3},
    {"Witch_Spawner", kWitchTemplate, 3},
    {"Skeleton_Spawner", kSkeletonTemplate, 4},
    {"Kentavr_Spawner", kKentavrTemplate, 5},
    {"Werevolf_Spawner", kWerevolfTemplate, 6},
    {"Shadow_Spawner", kShadowTemplate, 6},
}};

engine::Handle<engine::SceneObject> EntryPoint(engine::Runtime& runtime, const char* name,
                                               engine::SceneObject& spawner, engine::Vec2 at) {
  engine::SceneObject& point = runtime.CreateObject(name, &spawner);
  point.set_position(at);
  return engine::HandleOf(point);
}

// A pool of one boss kind (or of the witch's beast) at `at`, made from the template at `path`.
template <typename Pool>
Pool& BossPool(engine::Runtime& runtime, std::string_view name, std::string_view path,
               engine::SceneObject& spawner, engine::Vec2 at) {
  engine::SceneObject& holder = runtime.CreateObject(std::string(name), &spawner);
  holder.set_position(at);
  auto& pool = holder.AddComponent<Pool>();
  if (auto build = runtime.LoadTemplate(path)) pool.claw_enemy = *build;
  return pool;
}

EnemySpawner::Pools& TierOf(EnemySpawner& spawner, int tier) {
  std::array<EnemySpawner::Pools*, 6> tiers = {&spawner.enemy1, &spawner.enemy2, &spawner.enemy3,
                                               &spawner.enemy4, &spawner.enemy5, &spawner.enemy6};
  return *tiers[static_cast<size_t>(tier - 1)];
}

}  // namespace

engine::SceneObject& BuildEnemySpawner(engine::Runtime& runtime, engine::SceneObject* parent) {
  if (!runtime.HasTemplate(kEnemyClawTemplate)) RegisterEnemyTemplates(runtime);
  engine::SceneObject* made = nullptr;
  // Hooks wait until every setting is in place.
  runtime.Build([&] {
    engine::SceneObject& object = runtime.CreateObject("EnemySpawner", parent);
    object.set_position(kCommonEntry);
    auto& spawner = object.AddComponent<EnemySpawner>();

    // The projectiles first: the ranged enemies find their pools as they are made.
    BuildEnemyProjectiles(runtime, object);
    for (const PoolPlan& plan : kPools) {
      engine::SceneObject& holder = runtime.CreateObject(plan.name, &object);
      auto& pool = holder.AddComponent<EnemyPoolManager>();
      if (auto build = runtime.LoadTemplate(plan.template_path)) pool.claw_enemy = *build;
      TierOf(spawner, plan.tier).push_back(engine::HandleOf(pool));
    }

    spawner.Claw_Spawn_Pos = EntryPoint(runtime, "Claw_Spawn_Pos", object, kClawEntry);
    spawner.Raven_Spawn_Pos = EntryPoint(runtime, "Raven_Spawn_Pos", object, kRavenEntry);
    spawner.Fluffy_Spawn_Pos = EntryPoint(runtime, "Fluffy_Spawn_Pos", object, kFluffyEntry);
    spawner.WitchPosition_top = EntryPoint(runtime, "WitchPosition_top", object, kWitchTop);
    spawner.WitchPosition_bottom =
        EntryPoint(runtime, "WitchPosition_bottom", object, kWitchBottom);
    spawner.ratbarb_spawn_position =
        EntryPoint(runtime, "ratbarb_spawn_position", object, kRatbarbEntry);
    spawner.trol_spawn_position = EntryPoint(runtime, "trol_spawn_position", object, kTrolEntry);

    // The battle holds no BossMultiplicator component: the spawner's first frame alone sets the
    // multiplier, so the first boss meets M = 1.
    EntryPoint(runtime, std::string(kTreeMinionEntry).c_str(), object, kTreeMinionAt);
    engine::SceneObject& minions = runtime.CreateObject(std::string(kTreeMinionPool), &object);
    if (auto build = runtime.LoadTemplate(kTreeBeastTemplate))
      minions.AddComponent<EnemyPoolManager>().claw_enemy = *build;
    BossPool<BeastSpawner>(runtime, kBeastPool, kBeastTemplate, object, kWitchBossEntry);
    spawner.Ratbarb_Spawner = engine::HandleOf(BossPool<Boss_Pool_Manager>(
        runtime, "Ratbarb_Spawner", kRatbarbTemplate, object, kRatbarbEntry));
    spawner.Trol_Spawner = engine::HandleOf(
        BossPool<Trol_Pool_Manager>(runtime, "Trol_Spawner", kTrolTemplate, object, kTrolEntry));
    spawner.Witch_BOSS_Spawner = engine::HandleOf(BossPool<Witch_BOSS_Pool_Manager>(
        runtime, "Witch_BOSS_Spawner", kWitchBossTemplate, object, kWitchBossEntry));
    spawner.Tree_Spawner = engine::HandleOf(
        BossPool<TreeSpawner>(runtime, "Tree_Spawner", kTreeBossTemplate, object, kTreeBossEntry));
    made = &object;
  });
  return *made;
}

}  // namespace gatehold::content
