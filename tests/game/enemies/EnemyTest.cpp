/*
 * Checks the life of an enemy in a running battle: the values it takes on its first frame,
 * critical rolls, death and parking, the walk to the castle, its blows, sounds and contacts with
 * falling objects. Each test spawns an enemy through BattleFixture, advances time by frames or
 * seconds, and reads the enemy's fields, the shared Data or the recorded events. Dice are scripted
 * just before the hit that draws them, and at least one frame or a stretch of seconds has to pass
 * first, because an enemy picks up the hero's damage and critical values then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Data.h"
#include "game/enemies/ParkingPosition.h"
#include "game/enemies/RangeEnemy.h"
#include "game/enemies/Raven.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/BattleFixture.h"

namespace gatehold {
namespace {

using testing::BattleFixture;

constexpr engine::Vec2 kFarRight{5.0f, -3.0f};
constexpr int kNoCritRoll = 100;  // above any chance the hero's table gives

std::string_view StateOf(const Enemy& enemy) {
  return enemy.myAnim->current_state();
}

TEST(EnemyHits, TheFirstFrameTakesTheHerosDamageOrThirtyWithoutOne) {
  BattleFixture battle;
  Enemy& skeleton = battle.Spawn<Enemy>(kFarRight, enemy_kinds::kSkeleton);
  battle.Frames(1);
  EXPECT_EQ(skeleton.dmg_taken, 28) << "Olaf at weapon level 0";
  EXPECT_EQ(skeleton.crit_chance, battle.data().crit_chance);
  EXPECT_FLOAT_EQ(skeleton.crit_power, 1.25f);

  // Changed after the skeleton's first frame, so only enemies spawned from here on read the 0.
  // Enemy replaces it with its fallback, while RangeEnemy keeps it.
  Data::Of(battle.runtime()).heroDmg = 0;
  Enemy& later = battle.Spawn<Enemy>(kFarRight, enemy_kinds::kSkeleton);
  RangeEnemy& fluffy = battle.Spawn<RangeEnemy>(kFarRight, enemy_kinds::kFluffy);
  battle.Frames(1);
  EXPECT_EQ(later.dmg_taken, Enemy::kFallbackHeroDamage);
  EXPECT_EQ(fluffy.dmg_taken, 0) << "a kind without the fallback keeps the 0";
  EXPECT_EQ(fluffy.max_health, enemy_kinds::kFluffy.stats.max_health) << "its own kind's values";
}

TEST(EnemyHits, CriticalRollsAndTheirDamage) {
  // One blow: the enemy's critical chance and power, the scripted roll, the damage passed in, and
  // the expected outcome with the number shown.
  struct Case {
    int chance;
    float power;
    int roll;
    int hit;
    bool critical;
    int shown;
  };
  const Case cases[] = {
      {0, 1.5f, 0, 25, true, 37},  // a chance of 0 still wins on a roll of 0; 37.5 truncated
      {0, 1.5f, 1, 25, false, 25},
      {100, 2.0f, 100, 25, true, 50},  // 100 makes every roll critical
      {15, 1.25f, 15, 30, true, 37},   // at most the chance is critical
      {15, 1.25f, 16, 30, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chance " + std::to_string(c.chance) + ", roll " + std::to_string(c.roll));
    BattleFixture battle;
    Enemy& skeleton = battle.Spawn<Enemy>(kFarRight, enemy_kinds::kSkeleton);
    battle.Frames(1);
    // Set after the first frame, which fills both fields from the hero and would overwrite earlier
    // values.
    skeleton.crit_chance = c.chance;
    skeleton.crit_power = c.power;
    battle.runtime().random().Script(c.roll);
    skeleton.TakeDmg(c.hit);
    EXPECT_EQ(skeleton.crit, c.critical);
    EXPECT_EQ(battle.ShownNumbers(), std::vector<std::string>{std::to_string(c.shown)});
    // The truncated number is also what the health loses: 25 * 1.5 = 37.5 shows 37 and takes 37.
    EXPECT_EQ(skeleton.current_healt, enemy_kinds::kSkeleton.stats.max_health - c.shown);
  }
}

TEST(EnemyHits, AHitToExactlyZeroKills) {
  // One below, exactly at and one above the claw's 20 health; only 19 leaves it alive.
  for (int hit : {19, 20, 21}) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    BattleFixture battle;
    Enemy& claw = battle.Spawn<Enemy>(kFarRight, enemy_kinds::kEnemyClaw);
    battle.Frames(1);
    battle.runtime().random().Script(kNoCritRoll);
    claw.TakeDmg(hit);
    bool dies = hit >= enemy_kinds::kEnemyClaw.stats.max_health;
    // The body and the kill count change within TakeDmg itself, whereas the animator is checked a
    // frame later.
    EXPECT_EQ(claw.me->solid(), !dies);
    EXPECT_EQ(battle.data().monsters_slayed, dies ? 1 : 0);
    battle.Frames(1);
    EXPECT_EQ(StateOf(claw) == "Death", dies);
  }
}

TEST(EnemyDeath, PaysAtOnceStandsStillAndParksWhenItsDeathAnimationEnds) {
  BattleFixture battle;
  Enemy& claw = battle.Spawn<Enemy>(kFarRight, enemy_kinds::kEnemyClaw);
  // Half a second of walking first, so that the unchanged x after the blow proves that the death
  // stopped it.
  battle.Frames(30);
  battle.runtime().random().Script(kNoCritRoll);
  claw.TakeDmg(50);
  EXPECT_EQ(battle.ShownNumbers(), std::vector<std::string>{"50"})
      << "the number shows the whole blow, not the 20 that were left";
  EXPECT_EQ(battle.data().monsters_slayed, 1);
  EXPECT_EQ(battle.data().diamonds_collected, enemy_kinds::kEnemyClaw.stats.price);
  EXPECT_EQ(battle.data().points_collected, enemy_kinds::kEnemyClaw.stats.points);
  auto kills = battle.Events("kill");
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0]["kind"], "EnemyClaw");
  EXPECT_EQ(kills[0]["crit"], false);

  float x = claw.object().position().x;
  battle.Seconds(0.5);
  EXPECT_FLOAT_EQ(claw.object().position().x, x) << "the walk ends with the death";
  EXPECT_TRUE(claw.object().active()) << "the death animation is still playing";
  // The two waits bracket the end of the death animation: still active after 0.5 seconds, parked
  // after 1.1.
  battle.Seconds(0.6);
  EXPECT_FALSE(claw.object().active());
  EXPECT_EQ(claw.object().position(), kParkingPosition);

  // The next launch finds it whole again.
  claw.object().SetActive(true);
  claw.object().set_position(kFarRight);
  // Become_Normal gives back the solid body and full health; the walk shows only after the next
  // frame, both in the animator and in a smaller x.
  claw.Become_Normal();
  EXPECT_TRUE(claw.me->solid());
  EXPECT_EQ(claw.current_healt, enemy_kinds::kEnemyClaw.stats.max_health);
  battle.Frames(1);
  EXPECT_EQ(StateOf(claw), "Walk");
  EXPECT_LT(claw.object().position().x, kFarRight.x);
}

TEST(EnemyWalk, ASkeletonFromFiveArrivesAfter628SecondsAndStrikesEverySecondOneSecondLater) {
  BattleFixture battle;
  double start = battle.now();
  Enemy& skeleton = battle.Spawn<Enemy>(kFarRight, enemy_kinds::kSkeleton);
  EXPECT_NEAR(skeleton.time(), 6.28f, 1e-4f);

  // The waits end at 6.25 and 6.30 seconds, on either side of the expected arrival at 6.28.
  battle.Seconds(6.25);
  EXPECT_GT(skeleton.object().position().x, enemy_kinds::kSkeleton.stats.target + 0.01f);
  EXPECT_EQ(StateOf(skeleton), "Walk");
  battle.Seconds(0.05);
  EXPECT_FLOAT_EQ(skeleton.object().position().x, enemy_kinds::kSkeleton.stats.target);
  EXPECT_EQ(StateOf(skeleton), "Idle");
  EXPECT_TRUE(battle.Events("castle_hit").empty()) << "no blow at arrival";

  // This ends at 9.30 seconds, just after the third blow: they are due at 7.28, 8.28 and 9.28, and
  // take 60 of the castle's 100.
  battle.Seconds(3.0);
  auto hits = battle.Events("castle_hit");
  ASSERT_EQ(hits.size(), 3u);
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i]["t"].get<double>(), start + 7.28 + static_cast<double>(i), 0.02);
    EXPECT_EQ(hits[i]["kind"], "Skeleton");
    EXPECT_EQ(hits[i]["amount"], 20);
  }
  EXPECT_EQ(Data::Of(battle.runtime()).CastleHealth, 100 - 3 * 20);
  EXPECT_EQ(battle.launch().log().Count("BUM"), 3) << "sound is off in a fresh record";
  EXPECT_FALSE(battle.launch().log().Contains("WHileTrue")) << "only bosses log their attack loop";
}

TEST(EnemySound, BlowsAndDeathsPlayTheirClipsOnlyWhenSoundIsOn) {
  // Spawned at its target, the skeleton has no way to walk, so 1.1 seconds hold exactly one blow
  // before it is killed. The journal comes back as one string that the callers search for clip
  // names.
  auto blow_and_die = [](BattleFixture& battle) {
    Enemy& skeleton =
        battle.Spawn<Enemy>({enemy_kinds::kSkeleton.stats.target, -3.0f}, enemy_kinds::kSkeleton);
    battle.Seconds(1.1);
    battle.runtime().random().Script(kNoCritRoll);
    skeleton.TakeDmg(1000);
    battle.Frames(1);
    std::string lines;
    for (const std::string& line : battle.audio().JournalLines()) lines += line + "\n";
    return lines;
  };
  {
    BattleFixture on({{"Sound_State", "ON"}});
    std::string heard = blow_and_die(on);
    EXPECT_NE(heard.find("play test_attack"), std::string::npos) << heard;
    EXPECT_NE(heard.find("play test_death"), std::string::npos) << heard;
    EXPECT_EQ(on.launch().log().Count("BUM"), 0);
  }

  BattleFixture off({{"Sound_State", "OFF"}});
  EXPECT_EQ(blow_and_die(off).find("play"), std::string::npos);
  // The one blow leaves its "BUM" in the log instead of a played clip.
  EXPECT_EQ(off.launch().log().Count("BUM"), 1);
}

TEST(Raven, StrikesAsOftenAsItsAnimationAllowsAndFallsThreeUnitsInASecond) {
  BattleFixture battle;
  // Starts a tenth of a unit short of its target. At 0.5 seconds an attack, 2.1 seconds would hold
  // four, so asking for three leaves room for the approach.
  Raven& raven = battle.Spawn<Raven>({enemy_kinds::kRaven.stats.target + 0.1f, 1.0f});
  battle.Seconds(2.1);
  // No pause between triggers: each 0.5-second attack of the test animation follows the last.
  EXPECT_GE(battle.Events("castle_hit").size(), 3u);

  // Falls from y = 1 by three units: half way is 1 - 1.5 = -0.5, and the end is exactly -2, where
  // it stays although 1.1 seconds have passed.
  raven.Falling();
  battle.Seconds(0.5);
  EXPECT_NEAR(raven.object().position().y, -0.5f, 0.03f);
  battle.Seconds(0.6);
  EXPECT_FLOAT_EQ(raven.object().position().y, -2.0f);

  // Parking stops a fall under way for good: it does not go on at the next launch.
  raven.Falling();
  battle.Seconds(0.5);
  raven.Inactive();
  EXPECT_EQ(raven.object().position(), kParkingPosition);
  raven.object().SetActive(true);
  battle.Seconds(0.5);
  EXPECT_EQ(raven.object().position(), kParkingPosition);
}

// Makes a falling object whose tag alone decides how an enemy treats it; body and collider are the
// same for all of them.
engine::SceneObject& Ball(BattleFixture& battle, const char* tag, engine::Vec2 at) {
  engine::SceneObject& ball = battle.runtime().CreateObject(std::string("Ball_") + tag);
  ball.set_tag(tag);
  ball.set_position(at);
  ball.AddComponent<engine::RigidBody>();
  ball.AddComponent<engine::CircleCollider>(0.2f);
  return ball;
}

TEST(EnemyContacts, OnlyWeaponsHitAndOnlyUntilDeath) {
  BattleFixture battle;
  Enemy& skeleton =
      battle.Spawn<Enemy>({enemy_kinds::kSkeleton.stats.target, -3.0f}, enemy_kinds::kSkeleton);
  battle.Frames(2);
  const int full = enemy_kinds::kSkeleton.stats.max_health;
  // A ball of radius 0.2 starts with its lowest point at -1.8, clear of the box, so the contact
  // comes from the fall and not from the placement.
  engine::Vec2 above{enemy_kinds::kSkeleton.stats.target, -1.6f};  // the box's top is at -2.0

  engine::SceneObject& rock = Ball(battle, "Untagged", above);
  battle.Seconds(0.5);
  EXPECT_EQ(skeleton.current_healt, full);
  EXPECT_TRUE(rock.active()) << "only hero projectiles are taken out of play";
  // Out of the way before the axe starts from the same point, so that the lost health can only be
  // the axe's doing.
  rock.SetActive(false);

  battle.runtime().random().Script(kNoCritRoll);
  engine::SceneObject& axe = Ball(battle, "Weapon", above);
  battle.Seconds(0.5);
  EXPECT_EQ(skeleton.current_healt, full - skeleton.dmg_taken);
  EXPECT_FALSE(axe.active()) << "the projectile goes back to its pool";

  battle.runtime().random().Script(kNoCritRoll);
  skeleton.TakeDmg(1000);
  // The health left by the killing blow is the baseline, so any later loss would show.
  int dying = skeleton.current_healt;
  engine::SceneObject& late = Ball(battle, "Weapon", above);
  battle.Seconds(0.5);
  EXPECT_EQ(skeleton.current_healt, dying);
  EXPECT_TRUE(late.active());
  // A ball resting on the box would stay near -1.8, so a y below -2.5 means that the dead body no
  // longer holds it.
  EXPECT_LT(late.position().y, -2.5f) << "it fell through the dying body";
}

}  // namespace
}  // namespace gatehold
