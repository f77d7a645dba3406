/*
 * Builds the same scene twice in fresh runtimes, runs both for the same number of fixed steps and
 * compares a hash of where the balls ended. The hash takes the exact bits of positions and
 * rotations, so there is no tolerance: a difference in the last bit counts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Balls tumbling onto tilted boards, hashed bit for bit after a few seconds.
uint64_t HashAfterSteps(int steps) {
  engine::Runtime runtime;
  runtime.AddSystem<engine::PhysicsWorld>();
  for (int i = 0; i < 3; ++i) {
    SceneObject& board = runtime.CreateObject("Board");
    // The boards stand at x -3, 0 and 3, each one unit lower than the last, turned by -7, 0 and 7
    // degrees.
    board.set_position({static_cast<float>(i) * 3.0f - 3.0f, static_cast<float>(-i)});
    board.set_rotation(static_cast<float>(i) * 7.0f - 7.0f);
    board.AddComponent<engine::BoxCollider>(Vec2{2.5f, 0.3f});
  }
  std::vector<SceneObject*> balls;
  for (int i = 0; i < 24; ++i) {
    SceneObject& ball = runtime.CreateObject("Ball");
    // Four rows of six: ball 7 is in column 1 of row 1, at x -1.6 and y 3.
    ball.set_position({static_cast<float>(i % 6) * 0.9f - 2.5f, 2.0f + static_cast<float>(i / 6)});
    ball.AddComponent<engine::CircleCollider>(0.2f + 0.02f * static_cast<float>(i % 3));
    auto& body = ball.AddComponent<engine::RigidBody>();
    // Torques run from -2 to 2, so rotation has something to add to the hash.
    body.AddTorque(static_cast<float>(i % 5) - 2.0f);
    balls.push_back(&ball);
  }
  runtime.RunFrames(steps, 0.02);

  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float value) {
    hash ^= std::bit_cast<uint32_t>(value);
    hash *= 1099511628211ull;
  };
  // Mixing depends on order, so the balls are taken in the order they were made.
  for (SceneObject* ball : balls) {
    mix(ball->position().x);
    mix(ball->position().y);
    mix(ball->rotation());
  }
  return hash;
}

TEST(PhysicsDeterminism, SameSceneSameStepsSameHash) {
  uint64_t first = HashAfterSteps(150);
  EXPECT_EQ(first, HashAfterSteps(150));
  // Guards against a hash that would come out equal whatever the balls did.
  EXPECT_NE(first, HashAfterSteps(149)) << "the hash does see the motion";
}

}  // namespace
