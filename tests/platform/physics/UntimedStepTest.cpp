#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// Box2D's profiling timers read the clock a dozen times a step; in this program they do
// nothing, for every world. A crowd of circles piling on a floor takes long enough a step that a
// working timer would show it.
TEST(UntimedStep, BoxTwoDsProfileStaysAtZeroThroughTheStepsOfACrowd) {
  b2World world(b2Vec2(0.0f, -9.81f));
  b2BodyDef floor_definition;
  b2PolygonShape floor;
  floor.SetAsBox(20.0f, 0.5f);
  world.CreateBody(&floor_definition)->CreateFixture(&floor, 0.0f);
  b2CircleShape ball;
  ball.m_radius = 0.3f;
  for (int i = 0; i < 400; ++i) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(static_cast<float>(i % 40) - 20.0f, 1.0f + static_cast<float>(i / 40));
    world.CreateBody(&definition)->CreateFixture(&ball, 1.0f);
  }
  float timed = 0.0f;
  for (int step = 0; step < 60; ++step) {
    world.Step(0.02f, 8, 3);
    const b2Profile& profile = world.GetProfile();
    timed += profile.step + profile.collide + profile.solve + profile.broadphase;
  }
  EXPECT_EQ(timed, 0.0f);
}

}  // namespace
