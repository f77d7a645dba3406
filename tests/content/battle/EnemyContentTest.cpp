/*
 * Builds the spawner of the battle scene from the game content and checks it in two ways. The
 * first test reads the pools as they stand before any frame has run: it walks the tiers, compares
 * members with the stats table of their kind, then looks at the four bosses. The second plays the
 * battle: it launches one enemy from each pool beside its target, lets time pass until the castle
 * is hit, kills them all and waits for them to park. Both find a kind's expectations by the string
 * the enemy itself reports, so that string must match the keys and events used here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/Sounds.h"
#include "content/battle/EnemySpawner.h"
#include "game/core/Data.h"
#include "game/enemies/EnemyWeaponPoolManager.h"
#include "game/enemies/Enemy_Weapon.h"
#include "game/enemies/Mud.h"
#include "game/enemies/ParkingPosition.h"
#include "game/enemies/Ratbarb.h"
#include "game/enemies/Raven.h"
#include "game/enemies/Shadow.h"
#include "game/enemies/Tree_BOSS.h"
#include "game/enemies/Werevolf.h"
#include "game/enemies/Witch_BOSS.h"
#include "game/waves/Boss_Pool_Manager.h"
#include "game/waves/EnemyPoolManager.h"
#include "game/waves/EnemySpawner.h"
#include "game/waves/TreeSpawner.h"
#include "game/waves/Trol_Pool_Manager.h"
#include "game/waves/Witch_BOSS_Pool_Manager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "support/BattleFixture.h"

namespace gatehold {
namespace {

using testing::BattleFixture;

// Keyed by the string that kind() returns. The first test uses it in both directions: a member
// whose kind is missing here makes at() throw, and a kind listed here that no pool holds is
// counted as 0. A new kind therefore needs a row here, and the total of 10 kills in the second
// test grows with it.
const std::map<std::string, EnemyStats, std::less<>> kTables = {
    {"EnemyClaw", enemy_kinds::kEnemyClaw.stats},
    {"Skeleton", enemy_kinds::kSkeleton.stats},
    {"Kentavr", enemy_kinds::kKentavr.stats},
    {"Tree_Beast", enemy_kinds::kTreeBeast.stats},
    {"Raven", enemy_kinds::kRaven.stats},
    {"Werevolf", enemy_kinds::kWerevolf.stats},
    {"Mud", enemy_kinds::kMud.stats},
    {"Witch", enemy_kinds::kWitch.stats},
    {"Shadow", enemy_kinds::kShadow.stats},
    {"Fluffy", enemy_kinds::kFluffy.stats}};

// Positions under the spawner and its pools go through their transforms.
void ExpectAt(engine::Vec2 actual, engine::Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The fixture owns the scene, and the two pointers only refer into it, so they are good for as
// long as this struct lives. Sounds are registered before the spawner is built, because the tests
// expect its enemies to come with their sounds already set.
struct ContentBattle {
  BattleFixture battle;
  engine::SceneObject* object = nullptr;
  EnemySpawner* spawner = nullptr;

  ContentBattle() {
    content::RegisterSounds(battle.runtime(), false);
    object = &content::BuildEnemySpawner(battle.runtime(), nullptr);
    spawner = object->GetComponent<EnemySpawner>();
  }
};

TEST(EnemyContent, EveryTierHasAPoolAndEveryMemberIsAWholeEnemyOfItsKind) {
  ContentBattle content;
  EnemySpawner& spawner = *content.spawner;
  EXPECT_EQ(content.object->name(), "EnemySpawner");
  EXPECT_EQ(content.object->position(), (engine::Vec2{10.5f, -3.0f}));
  for (const auto* point :
       {&spawner.Claw_Spawn_Pos, &spawner.Raven_Spawn_Pos, &spawner.Fluffy_Spawn_Pos,
        &spawner.WitchPosition_top, &spawner.WitchPosition_bottom, &spawner.ratbarb_spawn_position,
        &spawner.trol_spawn_position})
    EXPECT_TRUE(*point);
  EXPECT_NE(content.battle.runtime().Find("ClawEnemySpawner"), nullptr);
  EXPECT_NE(content.battle.runtime().Find("Raven_Spawner"), nullptr);

  // Counted over all tiers, so a kind may be split between pools as long as its members add up to
  // five.
  std::map<std::string, int> members_by_kind;
  for (int tier = 1; tier <= 6; ++tier) {
    SCOPED_TRACE("tier " + std::to_string(tier));
    // An empty tier has to stop the test here, since the loop below would pass without checking
    // anything.
    ASSERT_FALSE(spawner.Tier(tier).empty());
    for (const auto& pool : spawner.Tier(tier)) {
      ASSERT_TRUE(pool);
      EXPECT_EQ(pool->object().parent(), content.object) << "hidden with the spawner";
      for (const auto& member : pool->claw_enemy_list) {
        ASSERT_TRUE(member);
        Enemy* enemy = member->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        std::string kind(enemy->kind());
        SCOPED_TRACE(kind);
        ++members_by_kind[kind];
        EXPECT_EQ(member->name(), kind);
        EXPECT_EQ(member->tag(), "Enemy");
        EXPECT_FALSE(member->active_self());
        ExpectAt(member->position(), kParkingPosition);
        // Throws for a kind without a row, which fails the test instead of comparing against
        // default stats.
        const EnemyStats& table = kTables.at(kind);
        // The stats are compared exactly: a member must carry the table's own values, with no
        // scaling applied while it waits in the pool.
        EXPECT_EQ(enemy->points, table.points);
        EXPECT_EQ(enemy->price, table.price);
        EXPECT_EQ(enemy->max_health, table.max_health);
        EXPECT_EQ(enemy->speed, table.speed);
        EXPECT_EQ(enemy->target, table.target);
        EXPECT_EQ(enemy->dmg, table.dmg);
        EXPECT_EQ(enemy->delay_between_attack, table.delay_between_attack);
        EXPECT_TRUE(enemy->myAnim);
        EXPECT_TRUE(enemy->me);
        EXPECT_NE(member->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(enemy->me_music);
        // Ranged enemies need a stocked projectile pool and a muzzle that moves with them as their
        // child; the others need the sound of their own blow. The first projectile stands for its
        // whole pool.
        if (auto* ranged = dynamic_cast<RangeEnemy*>(enemy)) {
          ASSERT_TRUE(ranged->weapon_system) << "found its projectile pool when it was made";
          ASSERT_FALSE(ranged->weapon_system->weapons().empty());
          auto* shot = ranged->weapon_system->weapons()[0]->GetComponent<Enemy_Weapon>();
          ASSERT_NE(shot, nullptr);
          EXPECT_GT(shot->time, 0.0f);
          EXPECT_TRUE(shot->Attack_Music && shot->Attack_Music->clip()) << "its impact sound";
          EXPECT_TRUE(shot->object().parent()->CompareTag("Finish"));
          ASSERT_TRUE(ranged->shoot_pos);
          EXPECT_EQ(ranged->shoot_pos->parent(), member.get());
          EXPECT_LT(ranged->target_to_shoot.x, -3.62f) << "its shots land on the castle";
        } else {
          EXPECT_TRUE(enemy->Attack_Sound);
        }
        EXPECT_TRUE(enemy->Death_Sound);
        EXPECT_TRUE(enemy->dmg_text_position);
        EXPECT_TRUE(enemy->text_poolman) << "found the damage numbers when it was made";
        EXPECT_NE(member->FindChild("Visual"), nullptr);
        if (auto* werevolf = dynamic_cast<Werevolf*>(enemy)) {
          ASSERT_TRUE(werevolf->health_regen);
          EXPECT_FALSE(werevolf->health_regen->active_self());
        }
      }
    }
  }
  // Looking up a kind that was never met inserts 0, so a missing kind fails here too. Ten kinds
  // with five members each make 50 enemies.
  for (const auto& [kind, table] : kTables) EXPECT_EQ(members_by_kind[kind], 5) << kind;

  // One boss in each boss pool, parked and whole.
  const engine::SceneObject* bosses[] = {spawner.Ratbarb_Spawner->claw_enemy_list.at(0).get(),
                                         spawner.Trol_Spawner->claw_enemy_list.at(0).get(),
                                         spawner.Witch_BOSS_Spawner->claw_enemy_list.at(0).get(),
                                         spawner.Tree_Spawner->claw_enemy_list.at(0).get()};
  for (const engine::SceneObject* boss : bosses) {
    SCOPED_TRACE(boss->name());
    EXPECT_EQ(boss->tag(), "Enemy");
    EXPECT_FALSE(boss->active_self());
    ExpectAt(boss->position(), kParkingPosition);
    EXPECT_NE(boss->FindChild("Visual"), nullptr);
  }
  // These indexes follow the order of the array above: 0 is the Ratbarb, 2 the Witch_BOSS and 3
  // the Tree_BOSS. Reordering the array means changing them as well.
  EXPECT_TRUE(bosses[0]->GetComponent<Ratbarb>()->Armor_Sound);
  EXPECT_TRUE(bosses[2]->GetComponent<Witch_BOSS>()->beast_spawner);
  EXPECT_TRUE(bosses[3]->GetComponent<Tree_BOSS>()->beast_spawner);
  EXPECT_TRUE(bosses[3]->GetComponent<Tree_BOSS>()->spawn_pos);
}

TEST(EnemyContent, EachKindStrikesTheCastleAtItsBlowAndParksAtTheEndOfItsDeath) {
  ContentBattle content;
  content.battle.Frames(1);
  content.spawner->StopTask("SpawnEnemyBegin");  // no waves: one enemy of each kind
  // High enough that the blows of ten enemies over several seconds do not wear the castle down.
  Data::Of(content.battle.runtime()).CastleHealth = 100000;
  std::vector<Enemy*> enemies;
  for (int tier = 1; tier <= 6; ++tier) {
    for (const auto& pool : content.spawner->Tier(tier)) {
      // Read only for its type and its target, before the launch. The enemy that is followed
      // afterwards is the one LaunchEnemy returns.
      Enemy* probe = pool->claw_enemy_list.front()->GetComponent<Enemy>();
      float y =
          dynamic_cast<Raven*>(probe) ? content.spawner->Raven_Spawn_Pos->position().y : -3.0f;
      // Half a unit to the right of where it stops, so the walk is short: a target at x = -3 would
      // mean a launch at x = -2.5. Ravens start at the height of their own spawn point, the others
      // at -3.
      engine::SceneObject* member = pool->LaunchEnemy({probe->target + 0.5f, y});
      ASSERT_NE(member, nullptr);
      enemies.push_back(member->GetComponent<Enemy>());
    }
  }
  content.battle.Seconds(4.0);
  std::map<std::string, int> hits;
  // Blows are told apart by the kind in the event, which works because one enemy of each kind is
  // out. The check below asks for at least one, as a quick attacker can strike several times in
  // four seconds.
  for (const auto& hit : content.battle.Events("castle_hit")) ++hits[hit["kind"]];
  for (Enemy* enemy : enemies) {
    std::string kind(enemy->kind());
    EXPECT_GE(hits[kind], 1) << kind << " never reached its blow (or its shot never landed)";
    EXPECT_NEAR(enemy->object().position().x, enemy->target, 1e-4f) << kind;
    if (kind == "Raven") {
      EXPECT_GT(enemy->object().position().y, 0.0f) << "it flies";
    }
  }

  // More than any of them can survive, so all ten start dying together and one wait covers them
  // all. It has to outlast the longest death.
  for (Enemy* enemy : enemies) enemy->TakeDmg(100000);
  content.battle.Frames(1);
  for (Enemy* enemy : enemies) EXPECT_EQ(enemy->myAnim->current_state(), "Death") << enemy->kind();
  content.battle.Seconds(1.5);
  // The pointers are still good, because a dead enemy goes back to its pool and is not destroyed.
  for (Enemy* enemy : enemies) {
    SCOPED_TRACE(enemy->kind());
    EXPECT_FALSE(enemy->object().active());
    ExpectAt(enemy->object().position(), kParkingPosition);
  }
  // One kill for each of the ten launched: a death counted twice, or not at all, would change the
  // total.
  EXPECT_EQ(content.battle.data().monsters_slayed, 10);
}

}  // namespace
}  // namespace gatehold
