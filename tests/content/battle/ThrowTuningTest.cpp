#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/battle/HeroKinds.h"
#include "game/combat/HeroBattle.h"

namespace gatehold::content {
namespace {

using engine::Vec2;
using testing::HeroBattle;

constexpr float kEnemyEntryX = 10.5f;

// Launches one projectile with the swipe and returns where its flight ends.
Vec2 LandingOf(HeroBattle& battle, Vec2 swipe) {
  EventManager::Of(battle.launch.runtime()).Napram = swipe;
  battle.pool->LaunchWapon(*battle.hero, battle.launch_point());
  engine::SceneObject& projectile = *battle.pool->weapon_list[0];
  for (int frame = 0; frame < 600 && projectile.active_self(); ++frame) battle.launch.Frames(1);
  EXPECT_FALSE(projectile.active_self()) << "every throw comes down within ten seconds";
  return projectile.position();
}

// Aiming is a skill: at the weakest power the longest swipe at 45 degrees carries past the
// point where enemies come in, and a short one drops just in front of the castle.
TEST(ThrowTuning, TheLongestSwipeCarriesPastTheEntryAndAShortOneDropsByTheCastle) {
  Vec2 longest = engine::Rotated({200.0f, 0.0f}, 45.0f);
  Vec2 short_one = engine::Rotated({50.0f, 0.0f}, 45.0f);
  for (int hero = 0; hero < 6; ++hero) {
    std::string name(HeroKindOf(hero).name);
    HeroBattle battle(hero);
    Vec2 far = LandingOf(battle, longest);
    Vec2 near = LandingOf(battle, short_one);
    EXPECT_GT(far.x, kEnemyEntryX) << name;
    EXPECT_LT(far.x, kEnemyEntryX + 2.5f) << name << ": not far beyond either";
    EXPECT_GT(near.x, -2.5f) << name << ": clear of the castle";
    EXPECT_LT(near.x, 0.0f) << name;
  }
}

TEST(ThrowTuning, ASwipeOfTheFingerThrowsAsFarAsTheSameVectorDoes) {
  HeroBattle battle(0);
  battle.launch.Swipe({300, 200}, {300 + 141.42f, 200 + 141.42f});
  battle.launch.Seconds(0.3);
  ASSERT_EQ(battle.InFlight(), 1);
  engine::SceneObject& axe = *battle.pool->weapon_list[0];
  for (int frame = 0; frame < 600 && axe.active_self(); ++frame) battle.launch.Frames(1);
  EXPECT_GT(axe.position().x, kEnemyEntryX);
}

}  // namespace
}  // namespace gatehold::content
