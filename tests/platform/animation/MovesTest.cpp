/*
 * Checks the pose functions, which take a resting pose and a time and return a changed pose, so
 * that moves can be chained before the result is written to a scene object. Writing touches only
 * the given object's local transform, and only where a value differs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Runtime.h"
#include "platform/animation/Moves.h"

namespace {

using engine::Pose;
using engine::Vec2;
namespace moves = engine::moves;

TEST(Moves, ComposeAndWriteOnlyTheVisualChild) {
  engine::Runtime runtime;
  engine::SceneObject& body = runtime.CreateObject("Body");
  body.set_position({3.0f, 1.0f});
  engine::SceneObject& visual = runtime.CreateObject("Visual", &body);

  Pose rest{.position = {0.0f, 0.5f}};
  // At 0.25 of a 1 s period the wave is at its peak: the height is 0.5 + 0.2 = 0.7 and the tilt
  // its full 10 degrees.
  Pose pose = moves::Tilt(moves::Bob(rest, 0.25f, 0.2f, 1.0f), 0.25f, 10.0f, 1.0f);
  engine::ApplyPose(visual, pose);
  EXPECT_NEAR(visual.local_position().y, 0.7f, 1e-5f) << "a quarter period: the top of the bob";
  EXPECT_NEAR(visual.local_rotation(), 10.0f, 1e-4f);
  EXPECT_EQ(body.position(), (Vec2{3.0f, 1.0f}));

  Pose squashed = moves::SquashStretch(rest, 0.25f, 0.1f, 1.0f);
  // Stretching one axis shrinks the other by the same factor, so the area stays the same.
  EXPECT_NEAR(squashed.scale.x * squashed.scale.y, 1.0f, 1e-5f);
  EXPECT_NEAR(moves::Shake(rest, 2.0f, 0.3f, 7.0f, 1.0f).position.x, 0.0f, 1e-6f)
      << "a shake dies out";
}

// A pose written again leaves the figure's transform version alone (nothing to re-sync), but
// a change of sign alone is a change: the state hash sees the bits.
TEST(Moves, APoseWritesOnlyWhatChanged) {
  engine::Runtime runtime;
  engine::SceneObject& visual = runtime.CreateObject("Visual");
  Pose pose{.position = {0.0f, 0.5f}, .rotation = 0.0f, .scale = {1.1f, 0.9f}};
  engine::ApplyPose(visual, pose);
  unsigned long long written = visual.transform_version();
  engine::ApplyPose(visual, pose);
  EXPECT_EQ(visual.transform_version(), written);

  // Negative zero compares equal to zero, so an ordinary comparison would miss this change.
  pose.rotation = -0.0f;
  engine::ApplyPose(visual, pose);
  EXPECT_GT(visual.transform_version(), written);
  EXPECT_TRUE(std::signbit(visual.local_rotation()));
  EXPECT_EQ(visual.local_position(), pose.position);
  EXPECT_EQ(visual.local_scale(), pose.scale);
}

TEST(Moves, WindUpThrowLeansBackUntilTheReleaseThenSwingsThrough) {
  Pose rest;
  EXPECT_FLOAT_EQ(moves::WindUpThrow(rest, 0.0f, 30.0f, -60.0f, 0.6f).rotation, 0.0f);
  // The release comes at 0.6 of the throw, where the lean back is complete; the swing to -60 fills
  // the rest.
  EXPECT_FLOAT_EQ(moves::WindUpThrow(rest, 0.6f, 30.0f, -60.0f, 0.6f).rotation, 30.0f);
  EXPECT_FLOAT_EQ(moves::WindUpThrow(rest, 1.0f, 30.0f, -60.0f, 0.6f).rotation, -60.0f);
  EXPECT_FLOAT_EQ(moves::Fade(1.0f, 0.0f, 0.25f), 0.75f);
}

}  // namespace
