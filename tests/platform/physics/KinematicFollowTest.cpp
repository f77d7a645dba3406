/*
 * Checks that a kinematic body goes where its object goes, and not the other way round. The
 * fixture has a world without gravity, a tween system and a Walker that starts at the origin; the
 * tests move the object by tween, by hand or through its parents, run frames, and compare body
 * with object. Other bodies in the way show whether the walker swept along its path or jumped.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenSystem.h"

namespace {

using engine::BodyType;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec2;

struct KinematicScene : ::testing::Test {
  engine::Runtime runtime;
  // With no gravity, a crate or bystander that moves can only have been pushed.
  engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>(Vec2{0.0f, 0.0f});
  engine::TweenSystem& tweens = runtime.AddSystem<engine::TweenSystem>();

  SceneObject& Walker() {
    SceneObject& object = runtime.CreateObject("Walker");
    object.AddComponent<engine::BoxCollider>(Vec2{1.0f, 1.0f});
    object.AddComponent<RigidBody>(engine::RigidBodySettings{.type = BodyType::kKinematic});
    return object;
  }
};

TEST_F(KinematicScene, TweenedObjectCarriesItsBodyAndPushesWhatIsInTheWay) {
  SceneObject& walker = Walker();
  SceneObject& crate = runtime.CreateObject("Crate");
  crate.set_position({2.0f, 0.0f});
  crate.AddComponent<engine::CircleCollider>(0.4f);
  auto& crate_body = crate.AddComponent<RigidBody>();

  // Four units in two seconds; the extra half second of running lets the body arrive and stop.
  tweens.Move(walker, {4.0f, 0.0f}, 2.0f);
  runtime.RunSeconds(2.5);
  auto* body = walker.GetComponent<RigidBody>();
  EXPECT_NEAR(body->position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(body->position().y, 0.0f, 1e-3f);
  // The object must hit the target exactly while the body is allowed a small error, because the
  // tween writes the object and the body follows it.
  EXPECT_EQ(walker.position(), (Vec2{4.0f, 0.0f})) << "the object is not written by its body";
  EXPECT_GT(crate_body.velocity().x, 0.5f) << "the walker pushed the crate along";
  // The walker's right side ends at 4.5 and the crate's radius is 0.4, so the crate's centre
  // should be at about 4.9 or beyond.
  EXPECT_GT(crate.position().x, 4.8f);
}

// The bystander at x 5 lies on the straight line from the walker's first place at 0 to its last at
// 10. A body swept from one to the other would hit it.
TEST_F(KinematicScene, ParkingAfterReactivationTeleportsInsteadOfSweeping) {
  SceneObject& walker = Walker();
  SceneObject& bystander = runtime.CreateObject("Bystander");
  bystander.set_position({5.0f, 0.0f});
  bystander.AddComponent<engine::CircleCollider>(0.4f);
  auto& bystander_body = bystander.AddComponent<RigidBody>();
  runtime.RunFrames(3);

  walker.SetActive(false);
  // Moved while its body is out of the world, and once more after reactivation before a frame
  // runs, so the body's old place is out of date twice over.
  walker.set_position({11.27f, -3.3f});
  runtime.RunFrames(3);
  walker.SetActive(true);
  walker.set_position({10.0f, 0.0f});
  runtime.RunFrames(3);
  EXPECT_NEAR(walker.GetComponent<RigidBody>()->position().x, 10.0f, 1e-4f);
  // Exactly zero, as even a light touch would leave some velocity without gravity or a floor to
  // hide it.
  EXPECT_EQ(bystander_body.velocity(), (Vec2{})) << "nothing swept through the bystander";
}

// A body at rest is left alone until something moves it: its object, a parent far up, a new
// parent, or a write to the body itself (its place, or a velocity, which the next step takes
// back so that the body stays with its object).
TEST_F(KinematicScene, BodyAtRestFollowsEveryWayItsObjectCanMove) {
  SceneObject& grandparent = runtime.CreateObject("Grandparent");
  SceneObject& parent = runtime.CreateObject("Parent", &grandparent);
  SceneObject& other = runtime.CreateObject("Other");
  other.set_position({-6.0f, 1.0f});
  SceneObject& walker = Walker();
  walker.SetParent(&parent, false);
  walker.set_local_position({1.0f, 0.0f});
  auto* body = walker.GetComponent<RigidBody>();
  struct Move {
    const char* what;
    std::function<void()> move;
  };
  // The moves build on each other, so their order counts. The first puts the walker at (2, 0), the
  // second at (2, 3), and the quarter turn of the parent swings its local (2, 0) to (0, 2), giving
  // (0, 5).
  Move moves[] = {
      {"its own transform",
       [&] {
         walker.set_local_position({2.0f, 0.0f});
       }},
      {"a parent two levels up",
       [&] {
         grandparent.set_position({0.0f, 3.0f});
       }},
      {"a rotated parent", [&] { parent.set_local_rotation(90.0f); }},
      {"a new parent", [&] { walker.SetParent(&other, false); }},
      {"its body written",
       [&] {
         body->set_position({0.5f, 0.5f});
       }},
      {"its velocity set",
       [&] {
         body->set_velocity({3.0f, -1.0f});
       }},
      {"its spin set", [&] { body->set_angular_velocity(90.0f); }},
  };
  for (const Move& move : moves) {
    // The rest before each move matters: a body that is still being updated would follow anyway
    // and prove nothing.
    runtime.RunFrames(10);  // comes to rest
    move.move();
    runtime.RunFrames(10);
    // Compares the body with its object rather than with a fixed place, so the same check serves
    // whichever of the two the move wrote.
    EXPECT_NEAR(Distance(body->position(), walker.position()), 0.0f, 1e-4f) << move.what;
    EXPECT_EQ(body->velocity(), (Vec2{})) << move.what;
    EXPECT_NEAR(body->rotation(), walker.rotation(), 1e-3f) << move.what;
  }
}

}  // namespace
