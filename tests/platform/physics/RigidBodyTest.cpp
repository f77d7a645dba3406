/*
 * Checks the arithmetic of RigidBody against hand-worked values: forces, impulses, mass, rotation
 * in degrees, gravity and drag, and how body and object write each other. Most tests use
 * Weightless, where one frame is one fixed step, so that the expected numbers follow from a count
 * of steps. The others set up their own runtime to look at gravity, leaving and rejoining the
 * world, a missing world, which body a collider joins, and input that is not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"

namespace {

using engine::BodyType;
using engine::CircleCollider;
using engine::RigidBody;
using engine::RigidBodySettings;
using engine::SceneObject;
using engine::Vec2;

// Must equal the world's fixed step: a frame of this length then gives exactly one step, and one
// of 0.01 gives half.
constexpr double kStep = 0.02;

// A world without gravity, stepped one fixed step per frame.
struct Weightless : ::testing::Test {
  engine::Runtime runtime;
  engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>(Vec2{0.0f, 0.0f});

  // Gives back the body, from which a test reaches its object through object(). Mass is 1 unless
  // the settings say otherwise.
  RigidBody& Ball(Vec2 position, RigidBodySettings settings = {}, float radius = 0.5f) {
    SceneObject& object = runtime.CreateObject("Ball");
    object.set_position(position);
    object.AddComponent<CircleCollider>(radius);
    return object.AddComponent<RigidBody>(settings);
  }
  void Steps(int count) { runtime.RunFrames(count, kStep); }
};

struct ForceCase {
  float force;
  float mass;
};

class ForceOverOneStep : public Weightless, public ::testing::WithParamInterface<ForceCase> {};

// The gain is force times 0.02 over mass: 10 on mass 1 gives 0.2, 2440 on 0.5 gives 97.6, and 3 on
// 4 gives 0.015. As these lie far apart, the tolerance is relative to the expected value.
TEST_P(ForceOverOneStep, GivesForceTimesStepOverMassAndThenStops) {
  auto [force, mass] = GetParam();
  RigidBodySettings settings;
  settings.mass = mass;
  RigidBody& body = Ball({}, settings);
  body.AddForce({force, 0.0f});
  EXPECT_FLOAT_EQ(body.velocity().x, 0.0f) << "a force is no impulse";

  Steps(1);
  float expected = force * 0.02f / mass;
  EXPECT_NEAR(body.velocity().x, expected, 1e-5f * expected);
  EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);

  Steps(3);
  EXPECT_NEAR(body.velocity().x, expected, 1e-5f * expected) << "the force acted for one step";
  // The new velocity already moves the body in the step that gave it, so four steps count as 0.08
  // seconds: 0.2 becomes a distance of 0.016.
  EXPECT_NEAR(body.object().position().x, expected * 0.08f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RigidBody, ForceOverOneStep,
                         ::testing::Values(ForceCase{10.0f, 1.0f}, ForceCase{2440.0f, 0.5f},
                                           ForceCase{3.0f, 4.0f}));

TEST_F(Weightless, ForceWaitsForTheNextStepWhenAFrameHasNone) {
  RigidBody& body = Ball({});
  body.AddForce({5.0f, 0.0f});
  runtime.RunFrames(1, 0.01);  // half a step: the world does not step yet
  EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
  runtime.RunFrames(1, 0.01);
  EXPECT_NEAR(body.velocity().x, 0.1f, 1e-6f);
}

TEST_F(Weightless, TorqueSpinsTheBodyAndItsObject) {
  RigidBody& body = Ball({});
  body.AddTorque(-2.0f);
  Steps(1);
  EXPECT_LT(body.angular_velocity(), 0.0f) << "negative torque turns clockwise";
  float spin = body.angular_velocity();
  Steps(10);
  EXPECT_LT(body.rotation(), 0.0f);
  EXPECT_FLOAT_EQ(body.object().rotation(), body.rotation());
  // The spin is allowed to lose up to a twentieth over ten steps, which leaves room for the
  // default angular drag but not for a torque that goes on acting.
  EXPECT_NEAR(body.angular_velocity(), spin, std::abs(spin) * 0.05f) << "only drag slows it";

  RigidBodySettings fixed;
  fixed.fixed_rotation = true;
  RigidBody& stiff = Ball({3.0f, 0.0f}, fixed);
  stiff.AddTorque(-2.0f);
  Steps(5);
  // With fixed rotation the torque has no effect at all, so the angle stays at zero.
  EXPECT_FLOAT_EQ(stiff.rotation(), 0.0f);
}

// No step is run: an impulse is divided by the mass and added straight away, so (4, -2) on mass 2
// gives (2, -1).
TEST_F(Weightless, ImpulseChangesVelocityAtOnce) {
  RigidBodySettings settings;
  settings.mass = 2.0f;
  RigidBody& body = Ball({}, settings);
  body.AddImpulse({4.0f, -2.0f});
  EXPECT_EQ(body.velocity(), (Vec2{2.0f, -1.0f}));
}

// The radii differ twentyfold, so a mass worked out from area would differ by a factor of 400. The
// mass set on the body has to win over that, both at creation and when changed later.
TEST_F(Weightless, MassIsTheBodysWhateverTheColliderSize) {
  RigidBodySettings settings;
  settings.mass = 3.0f;
  RigidBody& small = Ball({}, settings, 0.1f);
  RigidBody& large = Ball({5.0f, 0.0f}, settings, 2.0f);
  EXPECT_FLOAT_EQ(small.mass(), 3.0f);
  EXPECT_FLOAT_EQ(large.mass(), 3.0f);
  large.set_mass(6.0f);
  EXPECT_FLOAT_EQ(large.mass(), 6.0f);
}

TEST_F(Weightless, CentreOfMassMovesWithTheBodyAndKeepsTheMass) {
  RigidBody& body = Ball({1.0f, 2.0f});
  body.set_center_of_mass({0.5f, 0.0f});
  EXPECT_EQ(body.center_of_mass(), (Vec2{0.5f, 0.0f}));
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);
  // A quarter turn takes the local centre (0.5, 0) to (0, 0.5); added to the body's place (1, 2)
  // this gives (1, 2.5).
  body.set_rotation(90.0f);
  Vec2 center = body.world_center_of_mass();
  EXPECT_NEAR(center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(center.y, 2.5f, 1e-5f);
  // Goes back to the centre the collider gives, which for this circle is the body's origin.
  body.ResetCenterOfMass();
  EXPECT_NEAR(body.center_of_mass().x, 0.0f, 1e-6f);
}

TEST_F(Weightless, RotationIsInDegreesBothWays) {
  // Without angular drag the spin stays at 90 degrees a second, so 50 steps, one second, turn the
  // body from 63.4 to 153.4.
  RigidBody& body = Ball({}, {.angular_drag = 0.0f});
  body.set_rotation(63.4f);
  // The object has the new angle at once, before a step has run.
  EXPECT_FLOAT_EQ(body.object().rotation(), 63.4f);
  EXPECT_NEAR(body.rotation(), 63.4f, 1e-4f);
  body.set_angular_velocity(90.0f);
  Steps(50);
  EXPECT_NEAR(body.rotation(), 153.4f, 0.5f);
  EXPECT_NEAR(body.object().rotation(), body.rotation(), 1e-4f);
}

TEST_F(Weightless, DynamicBodyWritesItsObjectAndSettingThePositionTeleports) {
  RigidBody& body = Ball({});
  body.set_velocity({1.0f, 0.0f});
  Steps(50);
  EXPECT_NEAR(body.object().position().x, 1.0f, 1e-4f);

  // Written on the object, not the body. The next step takes the place over and then moves on by
  // one step of the kept velocity: -4 plus 0.02.
  body.object().set_position({-4.0f, 2.0f});
  Steps(1);
  EXPECT_NEAR(body.position().x, -4.0f + 0.02f, 1e-4f) << "teleported, keeping its velocity";
  EXPECT_NEAR(body.position().y, 2.0f, 1e-5f);
  EXPECT_EQ(body.object().position(), body.position());
}

TEST(RigidBodyGravity, FallsByGravityScaledAndDrag) {
  engine::Runtime runtime;
  runtime.AddSystem<engine::PhysicsWorld>();
  auto make = [&](float gravity_scale, float drag) -> RigidBody& {
    RigidBodySettings settings;
    settings.gravity_scale = gravity_scale;
    settings.linear_drag = drag;
    SceneObject& object = runtime.CreateObject("Faller");
    object.AddComponent<CircleCollider>(0.2f);
    return object.AddComponent<RigidBody>(settings);
  };
  RigidBody& plain = make(1.0f, 0.0f);
  RigidBody& floating = make(0.0f, 0.0f);
  RigidBody& heavy = make(2.0f, 0.0f);
  RigidBody& dragged = make(1.0f, 5.0f);
  // After one step the plain faller has -0.1962 and the one with doubled gravity -0.3924. For drag
  // just the direction is checked: slower than plain, yet still falling.
  runtime.RunFrames(1, kStep);
  EXPECT_NEAR(plain.velocity().y, -9.81f * 0.02f, 1e-5f);
  EXPECT_FLOAT_EQ(floating.velocity().y, 0.0f);
  EXPECT_NEAR(heavy.velocity().y, -2.0f * 9.81f * 0.02f, 1e-5f);
  EXPECT_GT(dragged.velocity().y, plain.velocity().y);
  EXPECT_LT(dragged.velocity().y, 0.0f);
}

TEST(RigidBodyActivity, InactiveBodyLeavesTheWorldAndComesBack) {
  engine::Runtime runtime;
  auto& world = runtime.AddSystem<engine::PhysicsWorld>();
  SceneObject& ball = runtime.CreateObject("Ball");
  ball.AddComponent<CircleCollider>(0.5f);
  RigidBody& body = ball.AddComponent<RigidBody>();
  SceneObject& floor = runtime.CreateObject("Floor");
  floor.set_position({0.0f, -3.0f});
  floor.AddComponent<engine::BoxCollider>(Vec2{10.0f, 1.0f});
  EXPECT_EQ(world.body_count(), 2);

  ball.SetActive(false);
  // Long enough for an active ball to have fallen visibly, so an unchanged position means that its
  // body was not stepped.
  runtime.RunFrames(20, kStep);
  EXPECT_FALSE(body.in_world());
  EXPECT_EQ(ball.position(), (Vec2{0.0f, 0.0f})) << "frozen while inactive";

  ball.SetActive(true);
  // The floor goes while the ball returns, so 100 steps, two seconds, are a free fall with nothing
  // in the way.
  floor.SetActive(false);
  runtime.RunFrames(100, kStep);
  EXPECT_TRUE(body.in_world());
  EXPECT_LT(ball.position().y, -4.0f) << "fell through the floor that left the world";

  floor.SetActive(true);
  ball.set_position({0.0f, 0.0f});
  // The fall has left the ball with a high speed, and moving the object keeps velocity. Cleared,
  // it starts from rest and settles at -2: the floor's top at -2.5 plus the radius 0.5.
  body.set_velocity({});
  runtime.RunFrames(100, kStep);
  EXPECT_NEAR(ball.position().y, -2.0f, 0.05f) << "rests on the floor that came back";
}

TEST(RigidBodyWithoutWorld, LogsOnceAndDoesNothing) {
  engine::Runtime runtime;
  // In place before the components are made, so that messages from their creation are counted too.
  engine::log::Capture log;
  SceneObject& object = runtime.CreateObject("Lonely");
  object.AddComponent<CircleCollider>();
  RigidBody& body = object.AddComponent<RigidBody>();
  body.AddForce({1.0f, 0.0f});
  runtime.RunFrames(5, kStep);
  EXPECT_EQ(log.Count("no PhysicsWorld"), 2);  // the collider and the body, once each
  EXPECT_FALSE(body.in_world());
  EXPECT_EQ(body.velocity(), (Vec2{}));
}

}  // namespace

namespace {

// The collider starts three levels down with no body above it. As bodies are added it must move
// from its own static body to the root's, then to the middle's.
TEST(ColliderAttachment, ColliderJoinsTheNearestBodyWhateverTheOrderOfMaking) {
  engine::Runtime runtime;
  auto& world = runtime.AddSystem<engine::PhysicsWorld>();
  SceneObject& root = runtime.CreateObject("Root");
  SceneObject& middle = runtime.CreateObject("Middle", &root);
  SceneObject& leaf = runtime.CreateObject("Leaf", &middle);
  auto& collider = leaf.AddComponent<CircleCollider>(0.3f);
  EXPECT_EQ(collider.attached_body(), nullptr) << "a static body of its own for now";
  EXPECT_EQ(world.body_count(), 1);

  auto& root_body = root.AddComponent<RigidBody>();
  EXPECT_EQ(collider.attached_body(), &root_body);
  auto& middle_body = middle.AddComponent<RigidBody>();
  EXPECT_EQ(collider.attached_body(), &middle_body) << "the nearer body takes it";
  // Still two: the leaf's static body went when the root's body took the collider, and the
  // middle's body was added since.
  EXPECT_EQ(world.body_count(), 2);

  // `collider` and `middle_body` must not be used after this, since the leaf goes with its parent.
  runtime.Remove(middle);
  runtime.RunFrames(1);
  EXPECT_EQ(world.body_count(), 1) << "the middle body and the leaf's shapes are gone";
  EXPECT_TRUE(root_body.in_world());
}

}  // namespace

namespace {

TEST(PhysicsInput, ValuesThatAreNotNumbersAreLoggedAndRefused) {
  engine::Runtime runtime;
  engine::log::Capture log;
  runtime.AddSystem<engine::PhysicsWorld>();
  SceneObject& ball = runtime.CreateObject("Ball");
  auto& body = ball.AddComponent<RigidBody>();
  ball.AddComponent<CircleCollider>(std::nanf(""));
  // Three points on one line enclose no area, so no shape can be made of them.
  ball.AddComponent<engine::PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
  float nan = std::nanf("");
  body.AddForce({nan, 0.0f});
  body.set_velocity({0.0f, nan});
  // This goes to the object, which holds the bad value until it is written again. The body has to
  // keep its last finite place meanwhile, through all three frames.
  ball.set_position({nan, 1.0f});
  runtime.RunFrames(3, kStep);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Circle collider on 'Ball'"));
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Polygon collider on 'Ball' is flat"));
  // One message for the force and one for the velocity; the object's position has a message of its
  // own.
  EXPECT_EQ(log.Count("is not a number and is ignored"), 2);
  EXPECT_EQ(log.Count("position is not a number"), 1) << "once, not at every step";
  EXPECT_TRUE(std::isfinite(body.position().x));

  ball.set_position({1.0f, 1.0f});
  runtime.RunFrames(1, kStep);
  EXPECT_NEAR(body.position().x, 1.0f, 1e-5f) << "a sound position is taken again";
}

}  // namespace
