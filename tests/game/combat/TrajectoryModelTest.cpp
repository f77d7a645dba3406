/*
 * Checks the predicted flight of a throw, first against hand arithmetic without drag, then against
 * the physics world step by step for heroes 0 to 5 with four swipes each. The real projectile is
 * launched straight through the pool, without touch or animation, so step n of the model and step
 * n of the world can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeroBattle.h"
#include "content/battle/HeroKinds.h"
#include "game/combat/TrajectoryModel.h"

namespace gatehold {
namespace {

using engine::Vec2;
using testing::HeroBattle;

Vec2 AtAngle(float length, float degrees) {
  return engine::Rotated({length, 0.0f}, degrees);
}

TEST(TrajectoryModel, WithoutDragItIsTheStepwiseParabola) {
  ThrowSetup setup;
  // A swipe of 100 gives a force of 1000; over one step of 0.02 s on a mass of 2 that is a speed
  // of 10. The launch velocity already includes one step of gravity, -0.1962.
  setup.swipe = {100, 0};
  setup.body = {.mass = 2.0f, .gravity_scale = 1.0f, .linear_drag = 0.0f};
  setup.start = {1, 2};
  TrajectoryModel model(setup);
  EXPECT_NEAR(model.launch_velocity().x, 1000.0f * 0.02f / 2.0f, 1e-5f);
  EXPECT_NEAR(model.launch_velocity().y, -9.81f * 0.02f, 1e-5f);
  // After n steps: x = 1 + n h vx, y = 2 - h² g n (n + 1) / 2.
  Vec2 p = model.PositionAfter(50);
  // With these numbers x is 1 + 10 = 11 and y is 2 - 5.003 = -3.003.
  EXPECT_NEAR(p.x, 1.0f + 50 * 0.02f * 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f - 0.0004f * 9.81f * 50 * 51 / 2.0f, 1e-4f);
  auto landing = model.LandingAt(0.0f);
  ASSERT_TRUE(landing);
  EXPECT_NEAR(landing->point.y, 0.0f, 1e-5f);
  EXPECT_NEAR(landing->point.x, 1.0f + 10.0f * landing->seconds, 0.01f);
}

// The model against the physics world, throw by throw, for every hero.
TEST(TrajectoryModel, ItFollowsTheRealFlightOfEveryHerosProjectile) {
  struct Swipe {
    Vec2 napram;
    int power;
  };
  const Swipe swipes[] = {
      {AtAngle(200, 45), 0}, {AtAngle(50, 45), 0}, {AtAngle(180, 20), 6}, {AtAngle(120, 70), 3}};
  for (int hero = 0; hero < 6; ++hero) {
    for (const Swipe& s : swipes) {
      std::string what = std::to_string(hero) + " swipe " + std::to_string(s.napram.x) + "," +
                         std::to_string(s.napram.y) + " power " + std::to_string(s.power);
      // cur_power holds the name of the key that holds the level, so the hero throws with the same
      // power the model is given.
      HeroBattle battle(hero, 0, {{"cur_power", "p"}, {"p", s.power}});
      TrajectoryModel model(content::ThrowOf(hero, HeroBattle::kFeet, s.napram, s.power));
      EXPECT_NEAR(Distance(model.PositionAfter(0), battle.launch_point().position()), 0.0f, 1e-4f);

      EventManager::Of(battle.launch.runtime()).Napram = s.napram;
      battle.pool->LaunchWapon(*battle.hero, battle.launch_point());
      engine::SceneObject& projectile = *battle.pool->weapon_list[0];
      int steps = 0;
      Vec2 last;
      // The limit keeps a flight that does not end from hanging the test; the assertion after the
      // loop then reports it.
      while (steps < 600) {
        battle.launch.runtime().RunFrames(1, engine::Runtime::kPhysicsStep);
        ++steps;
        // The step that ends the flight is not compared, so `last` remains the final position in
        // the air. It may lie short of the landing point, hence the wider tolerance of 0.4 below.
        if (!projectile.active_self()) break;
        last = projectile.position();
        ASSERT_NEAR(Distance(last, model.PositionAfter(steps)), 0.0f, 0.01f)
            << what << " step " << steps;
      }
      ASSERT_FALSE(projectile.active_self()) << what;
      float clearance = content::LandingClearance(hero);
      auto landing = model.LandingAt(content::layout::kGroundY + clearance);
      ASSERT_TRUE(landing) << what;
      EXPECT_NEAR(landing->point.x, last.x, 0.4f) << what;
    }
  }
}

}  // namespace
}  // namespace gatehold
