/*
 * Exercises the enemy pools through their launch call, from a plain pool of claws to boss and
 * beast pools holding a stub. MakePool builds a pool inside a runtime, LaunchEnemy lends a member,
 * and deactivating that member makes it free again. Busy turns the member list into flags in list
 * order, so the tests can state which member was taken as well as how many.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/EnemyKinds.h"
#include "game/enemies/ParkingPosition.h"
#include "game/waves/BeastSpawner.h"
#include "game/waves/Boss_Pool_Manager.h"
#include "game/waves/EnemyPoolManager.h"
#include "platform/ObjectTemplate.h"
#include "support/BattleFixture.h"

namespace gatehold {
namespace {

using testing::BattleFixture;
using testing::MinimalEnemy;

constexpr engine::Vec2 kEntry{10.5f, -3.0f};

// A boss stand-in: its launch operation, reached by name as the pools reach every boss.
class StubBoss : public engine::Component {
 public:
  // Counts calls of the registered operation, which tells a real relaunch from a member that was
  // merely made active.
  int launches = 0;
  StubBoss() {
    RegisterOperation("Become_Normal", [this] { ++launches; });
  }
};

void StubBossTemplate(engine::SceneObject& root) {
  root.AddComponent<StubBoss>();
}

// The template is assigned inside the Build callback because the members already exist when Build
// returns: the tests read the list straight after this call. Set any later, it would leave the
// pool empty.
template <typename Pool>
Pool& MakePool(engine::Runtime& runtime, engine::ObjectTemplate member) {
  Pool* pool = nullptr;
  runtime.Build([&] {
    pool = &runtime.CreateObject("Pool").AddComponent<Pool>();
    pool->claw_enemy = std::move(member);
  });
  return *pool;
}

// Reads active(), the state in the scene, so a member under a hidden parent would count as not
// busy even if it was never deactivated itself.
std::vector<bool> Busy(const EnemyPool& pool) {
  std::vector<bool> busy;
  for (const auto& member : pool.claw_enemy_list) busy.push_back(member->active());
  return busy;
}

TEST(EnemyPool, MakesFiveParkedMembersAndReusesTheFirstFreeOneFirst) {
  BattleFixture battle;
  auto& pool =
      MakePool<EnemyPoolManager>(battle.runtime(), MinimalEnemy<Enemy>(enemy_kinds::kEnemyClaw));
  ASSERT_EQ(pool.claw_enemy_list.size(), 5u);
  EXPECT_EQ(Busy(pool), std::vector<bool>(5, false));
  EXPECT_EQ(pool.claw_enemy_list[0]->parent(), &pool.object());
  EXPECT_EQ(pool.claw_enemy_list[0]->position(), kParkingPosition);

  for (int i = 0; i < 3; ++i) pool.LaunchEnemy(kEntry);
  battle.Frames(10);
  // Member 2 is freed before member 0 on purpose. A pool that reused the member freed first would
  // lend 2, while a search in list order lends 0.
  pool.claw_enemy_list[2]->GetComponent<Enemy>()->Inactive();
  pool.claw_enemy_list[0]->GetComponent<Enemy>()->Inactive();

  engine::SceneObject* next = pool.LaunchEnemy({9.0f, -3.0f});
  EXPECT_EQ(next, pool.claw_enemy_list[0].get()) << "the first free member, not a later one";
  EXPECT_EQ(next->position(), (engine::Vec2{9.0f, -3.0f}));
  EXPECT_EQ(next->GetComponent<Enemy>()->current_healt, enemy_kinds::kEnemyClaw.stats.max_health);
  EXPECT_EQ(Busy(pool), (std::vector<bool>{true, true, false, false, false}));
  auto launches = battle.Events("launch");
  // Three launches at the first entry plus the reuse make four, so index 3 is the reuse.
  ASSERT_EQ(launches.size(), 4u);
  EXPECT_EQ(launches[3]["kind"], "EnemyClaw");
  EXPECT_EQ(launches[3]["x"], 9.0);
}

TEST(EnemyPool, GrowsByThreeWhenEveryMemberIsBusyAndLaunchesExactlyOne) {
  BattleFixture battle;
  auto& pool =
      MakePool<EnemyPoolManager>(battle.runtime(), MinimalEnemy<Enemy>(enemy_kinds::kEnemyClaw));
  for (int i = 0; i < 5; ++i) pool.LaunchEnemy(kEntry);

  // All five are busy, so the list grows from 5 to 8 and the first new member, index 5, is lent.
  // Indices 6 and 7 stay parked for later calls.
  engine::SceneObject* sixth = pool.LaunchEnemy(kEntry);
  ASSERT_EQ(pool.claw_enemy_list.size(), 8u);
  EXPECT_EQ(sixth, pool.claw_enemy_list[5].get());
  EXPECT_EQ(Busy(pool), (std::vector<bool>{true, true, true, true, true, true, false, false}));

  engine::SceneObject* seventh = pool.LaunchEnemy(kEntry);
  EXPECT_EQ(pool.claw_enemy_list.size(), 8u) << "no growth while one is free";
  EXPECT_EQ(seventh, pool.claw_enemy_list[6].get());
}

TEST(EnemyPool, ABossPoolRelaunchesItsOneMemberAndABeastLeavesThePool) {
  BattleFixture battle;
  auto& bosses = MakePool<Boss_Pool_Manager>(battle.runtime(), StubBossTemplate);
  ASSERT_EQ(bosses.claw_enemy_list.size(), 1u);
  engine::SceneObject* boss = bosses.LaunchEnemy(kEntry);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetComponent<StubBoss>()->launches, 1);
  // Deactivation is all it takes to free the only member. The next launch then returns the same
  // object and runs its operation a second time, without growth.
  boss->SetActive(false);
  EXPECT_EQ(bosses.LaunchEnemy(kEntry), boss);
  EXPECT_EQ(boss->GetComponent<StubBoss>()->launches, 2);
  EXPECT_EQ(bosses.claw_enemy_list.size(), 1u);

  auto& beasts = MakePool<BeastSpawner>(battle.runtime(), StubBossTemplate);
  engine::SceneObject* beast = beasts.LaunchEnemy(kEntry, true);
  ASSERT_NE(beast, nullptr);
  EXPECT_EQ(beast->parent(), nullptr);
  EXPECT_EQ(beast->position(), kEntry);
  // Hiding the pool object would also hide its children. The beast stays active because its launch
  // detached it from that parent, while the list still holds it.
  beasts.object().SetActive(false);
  EXPECT_TRUE(beast->active()) << "no longer hidden with its pool";
  beasts.object().SetActive(true);
  beast->SetActive(false);
  EXPECT_EQ(beasts.LaunchEnemy(kEntry, true), beast) << "still in the list, and reused";
}

TEST(EnemyPool, APoolWithNothingToLaunchSaysSoAndLaunchesNothing) {
  BattleFixture battle;
  auto& empty = MakePool<Boss_Pool_Manager>(battle.runtime(), {});
  EXPECT_TRUE(battle.launch().log().Contains(engine::log::Level::kWarning, "no member template"));
  EXPECT_EQ(empty.LaunchEnemy(kEntry), nullptr);

  // This member exists but has no launch operation. The failed launch must return null and leave
  // the member inactive, or it would stand in the scene without ever having been launched.
  auto& mute = MakePool<Boss_Pool_Manager>(battle.runtime(), [](engine::SceneObject&) {});
  EXPECT_EQ(mute.LaunchEnemy(kEntry), nullptr);
  EXPECT_TRUE(battle.launch().log().Contains(engine::log::Level::kError, "no Become_Normal"));
  EXPECT_FALSE(mute.claw_enemy_list.at(0)->active_self());
}

}  // namespace
}  // namespace gatehold
