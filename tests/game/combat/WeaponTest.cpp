/*
 * Follows projectiles from the pool to the ground: which one is launched, with what force, how it
 * turns and what ends its flight. Launch sets the swipe and calls the pool directly, so touches,
 * stamina and the hero's animation play no part. A projectile is free while its object is
 * inactive; launching activates it, landing deactivates it, and its index in weapon_list stays the
 * same throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeroBattle.h"
#include "game/audio/MusicManager.h"
#include "game/combat/Fiona_weapon.h"
#include "game/combat/Olaf_weapon.h"
#include "game/combat/TrajectoryModel.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace gatehold {
namespace {

using engine::Vec2;
using testing::HeroBattle;

// The index must belong to a projectile already in the pool; at() throws on one past the end.
Weapon& WeaponAt(HeroBattle& battle, size_t index) {
  return *battle.pool->weapon_list.at(index)->GetComponent<Weapon>();
}

void Launch(HeroBattle& battle, Vec2 napram) {
  // LaunchWapon is not passed a swipe, so Napram has to be set before the call.
  EventManager::Of(battle.launch.runtime()).Napram = napram;
  battle.pool->LaunchWapon(*battle.hero, battle.launch_point());
}

TEST(WeaponPool, ItLaunchesTheLowestFreeProjectileAndGrowsByThree) {
  HeroBattle battle(1);
  WeaponPoolManager& pool = *battle.pool;
  ASSERT_EQ(pool.weapon_list.size(), 3u);
  for (const auto& projectile : pool.weapon_list) {
    EXPECT_FALSE(projectile->active_self());
    EXPECT_EQ(projectile->parent(), &pool.object());
    EXPECT_EQ(projectile->tag(), "Weapon");
  }

  // No frame runs between these launches, so none of the three can land and become free. The
  // fourth finds the pool used up, which then grows from 3 to 6 and gives out index 3.
  for (int i = 0; i < 3; ++i) Launch(battle, {100, 100});
  EXPECT_EQ(battle.InFlight(), 3);
  Launch(battle, {100, 100});
  ASSERT_EQ(pool.weapon_list.size(), 6u) << "three more when all are in flight";
  EXPECT_EQ(battle.InFlight(), 4) << "and exactly one of them launched";
  EXPECT_TRUE(pool.weapon_list[3]->active_self());

  // Deactivating it by hand does what a landing does. Indices 4 and 5 are free too, and 1 is taken
  // because it is the lowest.
  pool.weapon_list[1]->SetActive(false);
  Launch(battle, {100, 100});
  EXPECT_TRUE(pool.weapon_list[1]->active_self()) << "the one that came back goes first";
  EXPECT_FALSE(pool.weapon_list[4]->active_self());
  EXPECT_EQ(pool.weapon_list[1]->position(), battle.launch_point().position());
}

TEST(Weapon, TheLaunchForceIsTheSwipeTimesThePowerOfTheLevel) {
  struct Case {
    int level;
    float force;
  };
  // The swipe of 200 px times 10 gives 2000 at level 0; levels 3 and 6 give 11 and 12.2 per pixel.
  // The level is read through cur_power, which names the key olaf_power.
  for (const Case& c : {Case{0, 2000.0f}, Case{3, 2200.0f}, Case{6, 2440.0f}}) {
    HeroBattle battle(0, 0, {{"cur_power", "olaf_power"}, {"olaf_power", c.level}});
    Vec2 swipe = Vec2{120.0f, 160.0f};  // 200 px
    Launch(battle, swipe);
    EXPECT_NEAR(WeaponAt(battle, 0).directionShot.Length(), c.force, 0.01f) << c.level;
    EXPECT_NEAR(TrajectoryModel::LaunchForce(swipe, c.level).Length(), c.force, 0.01f);
  }
  EXPECT_NEAR(TrajectoryModel::LaunchForce({400, 0}, 6).Length(), 2440.0f, 0.01f)
      << "the model cuts a swipe to 200 as the input does";
}

TEST(Weapon, FionasArrowStartsAlongTheSwipeAndTurnsItsNoseAlongItsFlight) {
  HeroBattle battle(2);
  Launch(battle, {100, 200});
  engine::SceneObject& arrow = *battle.pool->weapon_list[0];
  // Checked before a frame has run, so the angle comes from the launch itself: atan2(200, 100) is
  // 63.43 degrees.
  EXPECT_NEAR(arrow.rotation(), 63.43f, 0.05f);
  auto& body = *arrow.GetComponent<engine::RigidBody>();
  EXPECT_NEAR(body.center_of_mass().x, 0.12f, 1e-4f) << "heavier at the head";

  bool fell = false;
  for (int step = 0; step < 200; ++step) {
    // Before each step the nose is set from the velocity the step before left; nothing turns
    // the arrow in the step itself.
    Vec2 v = body.velocity();
    battle.launch.runtime().RunFrames(1, engine::Runtime::kPhysicsStep);
    if (!arrow.active_self()) break;
    // A velocity of zero has no direction to compare the nose with.
    if (v.LengthSquared() == 0.0f) continue;
    EXPECT_NEAR(arrow.rotation(), std::atan2(v.y, v.x) * engine::kRadiansToDegrees, 0.5f)
        << "step " << step;
    if (v.y < 0.0f) {
      fell = true;
      EXPECT_LT(arrow.rotation(), 0.0f) << "falling, the nose points down";
    }
  }
  // Makes sure the flight included a descent; otherwise the check that the nose points down might
  // not have run at all.
  EXPECT_TRUE(fell);
}

TEST(Weapon, OlafsAxeSpinsAsIfRotatePowerWereOneAndAHalf) {
  HeroBattle battle(0);
  // The cast to a reference throws if hero 0's projectile is not an Olaf_weapon, so a wrong
  // template fails here.
  auto& axe = dynamic_cast<Olaf_weapon&>(WeaponAt(battle, 0));
  EXPECT_FLOAT_EQ(axe.RotatePower, 1.5f);
  Launch(battle, {150, 150});
  battle.launch.runtime().RunFrames(1, engine::Runtime::kPhysicsStep);
  // Angular velocity is in degrees a second and clockwise is negative, so -360 is one full turn a
  // second.
  EXPECT_LT(axe.me->angular_velocity(), -360.0f) << "clockwise, over a turn a second";
}

TEST(Weapon, TheGroundEndsAFlightAndTheProjectileIsFreeAgain) {
  HeroBattle battle(1);
  Launch(battle, {60, 0});
  engine::SceneObject& stone = *battle.pool->weapon_list[0];
  int frames = 0;
  while (stone.active_self() && frames < 300) {
    battle.launch.Frames(1);
    ++frames;
  }
  ASSERT_FALSE(stone.active_self()) << "it lands within five seconds";
  EXPECT_NEAR(stone.position().y, content::layout::kGroundY + 0.2f, 0.15f)
      << "on the ground, beyond the castle's face";
  EXPECT_GT(stone.position().x, content::layout::kCastle.x + content::layout::kCastleFace);
  // With the stone landed, the whole pool is free and index 0 is again the lowest, so the same
  // object must fly.
  Launch(battle, {60, 0});
  EXPECT_TRUE(stone.active_self()) << "the next launch takes it again";
  EXPECT_EQ(battle.InFlight(), 1);
}

TEST(Weapon, ATouchedEnemyGetsTheHitSoundAndTheProjectileFliesOnUntilTheEnemyActs) {
  // Effects play only with the sound on, and HeroBattle has no MusicManager, so the test stores
  // the state and creates the manager itself.
  HeroBattle battle(1, 0, {{"Sound_State", "ON"}});
  engine::Runtime& runtime = battle.launch.runtime();
  engine::SceneObject& music = runtime.CreateObject("MusicManager");
  auto& manager = music.AddComponent<MusicManager>();
  manager.curr_audio = engine::HandleOf(music.AddComponent<engine::AudioPlayer>());

  engine::SceneObject& enemy = runtime.CreateObject("Enemy");
  enemy.set_tag("Enemy");
  enemy.set_position({-1.0f, 0.0f});
  // Kinematic and without gravity, the enemy stays where it was put. Its collider, 8 units tall,
  // stands across the stone's path.
  enemy.AddComponent<engine::RigidBody>(
      engine::RigidBodySettings{.type = engine::BodyType::kKinematic, .gravity_scale = 0.0f});
  enemy.AddComponent<engine::BoxCollider>(Vec2{0.6f, 8.0f});
  battle.launch.Frames(1);

  Launch(battle, {200, 30});
  engine::SceneObject& stone = *battle.pool->weapon_list[0];
  // Counted after the launch, so that the one extra "Played" can be put down to the hit. The loop
  // stops at the first new line or after 60 frames.
  int played = battle.launch.log().Count("Played");
  for (int frame = 0; frame < 60 && battle.launch.log().Count("Played") == played; ++frame)
    battle.launch.Frames(1);
  EXPECT_EQ(battle.launch.log().Count("Played"), played + 1);
  EXPECT_TRUE(stone.active_self()) << "taking it out of play is the enemy's part";
}

}  // namespace
}  // namespace gatehold
