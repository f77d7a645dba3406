#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/tween/TweenSystem.h"

namespace {

using engine::SceneObject;
using engine::Tween;
using engine::TweenSystem;
using engine::Vec2;

struct Tweens : ::testing::Test {
  engine::Runtime runtime;
  TweenSystem& tweens = runtime.AddSystem<TweenSystem>();
  SceneObject& walker = runtime.CreateObject("Walker");
  int completions = 0;
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
};

TEST_F(Tweens, MoveIsLinearAndCompletesOnTimeExactlyAtTheTarget) {
  walker.set_position({1.0f, 1.0f});
  Tween tween = tweens.Move(walker, {4.0f, -2.0f}, 1.0f, Count());
  runtime.RunFrames(30);
  EXPECT_NEAR(walker.position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(walker.position().y, -0.5f, 1e-4f);
  runtime.RunFrames(29);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.running());
  runtime.RunFrames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(walker.position(), (Vec2{4.0f, -2.0f}));
  EXPECT_FALSE(tween.running());
  runtime.RunFrames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.running_count(), 0u);
}

TEST_F(Tweens, OneCoordinateTweensLeaveTheOtherFree) {
  walker.set_position({5.0f, 2.0f});
  tweens.MoveX(walker, -3.0f, 2.0f);  // the walk
  tweens.MoveY(walker, -1.0f, 1.0f);  // a fall during it
  runtime.RunSeconds(1.0);
  EXPECT_NEAR(walker.position().x, 1.0f, 1e-3f);
  EXPECT_EQ(walker.position().y, -1.0f);
  runtime.RunSeconds(1.0);
  EXPECT_EQ(walker.position(), (Vec2{-3.0f, -1.0f}));
}

TEST_F(Tweens, JumpPeaksAtItsHeightHalfwayAndLandsOnTheTarget) {
  walker.set_position({0.0f, 0.0f});
  tweens.Jump(walker, {4.0f, -2.0f}, 1.5f, 1.0f, Count());
  runtime.RunFrames(30);
  EXPECT_NEAR(walker.position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(walker.position().y, -1.0f + 1.5f, 1e-4f);
  runtime.RunFrames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(walker.position(), (Vec2{4.0f, -2.0f}));
}

TEST_F(Tweens, CancelledTweensStopWhereTheyAreAndNeverCallBack) {
  SceneObject& other = runtime.CreateObject("Other");
  tweens.MoveX(walker, 10.0f, 1.0f, Count());
  tweens.Jump(walker, {10.0f, 0.0f}, 2.0f, 1.0f, Count());
  Tween others = tweens.Move(other, {1.0f, 1.0f}, 1.0f, Count());
  runtime.RunFrames(30);
  Vec2 halfway = walker.position();
  EXPECT_EQ(tweens.CancelAll(walker), 2);
  runtime.RunSeconds(2.0);
  EXPECT_EQ(walker.position(), halfway);
  EXPECT_EQ(completions, 1) << "only the other object's tween completed";
  EXPECT_FALSE(others.running());

  Tween single = tweens.MoveY(walker, 5.0f, 1.0f, Count());
  single.Cancel();
  runtime.RunSeconds(2.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, CompletionMayStartAndCancelTweens) {
  SceneObject& rival = runtime.CreateObject("Rival");
  tweens.MoveX(walker, 1.0f, 0.5f).OnComplete([&] {
    tweens.CancelAll(rival);  // would end in the same frame as this one, later in the pass
    tweens.MoveX(walker, 0.0f, 0.5f, [&] { completions += 10; });
  });
  Tween rival_tween = tweens.MoveX(rival, 1.0f, 0.5f, Count());
  runtime.RunSeconds(0.5);
  EXPECT_EQ(walker.position().x, 1.0f) << "the tween started in the callback has not moved yet";
  EXPECT_EQ(completions, 0);
  runtime.RunSeconds(0.5);
  EXPECT_EQ(completions, 10) << "the rival, cancelled in its last frame, never called back";
  EXPECT_FALSE(rival_tween.running());
  EXPECT_EQ(walker.position().x, 0.0f);
}

TEST_F(Tweens, DieSilentlyWithTheirObject) {
  tweens.Move(walker, {3.0f, 3.0f}, 0.5f, Count());
  runtime.RunFrames(5);
  runtime.Remove(walker);
  runtime.RunSeconds(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.running_count(), 0u);
}

TEST_F(Tweens, StandStillAtTimeScaleZeroAndWhileTheObjectIsInactive) {
  tweens.MoveX(walker, 1.0f, 1.0f, Count());
  runtime.clock().set_time_scale(0.0f);
  runtime.RunSeconds(2.0);
  EXPECT_EQ(walker.position().x, 0.0f);
  runtime.clock().set_time_scale(1.0f);
  runtime.RunSeconds(0.5);
  walker.SetActive(false);
  runtime.RunSeconds(2.0);
  EXPECT_NEAR(walker.position().x, 0.5f, 1e-3f);
  EXPECT_EQ(completions, 0);
  walker.SetActive(true);
  runtime.RunSeconds(0.5);
  EXPECT_EQ(completions, 1);
}

}  // namespace

namespace {

TEST(TweenInput, NotANumberIsRefusedAndATimeAlreadyOverCompletesAtOnce) {
  engine::Runtime runtime;
  engine::log::Capture log;
  auto& tweens = runtime.AddSystem<TweenSystem>();
  SceneObject& walker = runtime.CreateObject("Walker");
  Tween refused = tweens.MoveX(walker, std::nanf(""), 1.0f);
  EXPECT_FALSE(refused.running());
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "'Walker'"));
  int done = 0;
  tweens.Move(walker, {2.0f, 0.0f}, -0.5f, [&] { ++done; });
  runtime.RunFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(walker.position(), (Vec2{2.0f, 0.0f}));
}

}  // namespace
