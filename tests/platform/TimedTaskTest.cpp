/*
 * Checks how coroutine tasks, started by a component under a name, run against game time and
 * frames, and how they come to an end. The tests start tasks and delayed calls on a component,
 * drive the runtime by seconds or frames, then read the counters and lists that the coroutine
 * bodies filled in. Ends are reached by running out, by name, from inside the task, and by
 * deactivating or removing the object. A second component at the end notes the frame of its steps,
 * to show that waits set at different points of a frame do not disturb one another.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Task.h"
#include "platform/TaskScheduler.h"

namespace {

using engine::Runtime;
using engine::Task;

class Ticker : public engine::Component {
 public:
  std::vector<double> ticks;  // game time of each step
  int frames_seen = 0;
  int end_of_frame_steps = 0;
  int delayed_calls = 0;

  void OnCreated() override {
    // CallAfter finds the operation by this name, so the tests must pass the same string.
    RegisterOperation("Ding", [this] { ++delayed_calls; });
  }

  // Has no end of its own: the list grows by one at the start and one per finished wait until
  // something stops the task.
  Task EveryHalfSecond() {
    while (true) {
      ticks.push_back(runtime().clock().time());
      co_await engine::WaitSeconds{0.5f};
    }
  }
  Task CountFrames() {
    while (true) {
      ++frames_seen;
      co_await engine::NextFrame{};
    }
  }
  Task AtEndOfFrames() {
    while (true) {
      co_await engine::EndOfFrame{};
      ++end_of_frame_steps;
    }
  }
  Task EndsAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  }
  Task StopsItself() {
    ticks.push_back(-1);
    // Stopping takes effect at the next suspension: the body runs on to the co_await below and is
    // not resumed from there.
    StopTask("Self");
    co_await engine::NextFrame{};
    ticks.push_back(-2);  // never reached
  }
};

struct Fixture : ::testing::Test {
  // Must stay declared before ticker, whose initializer already creates an object in it.
  Runtime runtime;
  Ticker& ticker = runtime.CreateObject("Ticker").AddComponent<Ticker>();
};

using TimedTask = Fixture;

TEST_F(TimedTask, FirstStepRunsAtOnceAndWaitsFollowGameTime) {
  ticker.StartTask("Tick", ticker.EveryHalfSecond());
  ASSERT_EQ(ticker.ticks.size(), 1u);
  // Steps are due at 0, 0.5 and 1.0 s; the extra 0.01 s keeps the last one clear of rounding. A
  // wait ends on a frame, hence the tolerance of one frame below.
  runtime.RunSeconds(1.01);
  ASSERT_EQ(ticker.ticks.size(), 3u);
  EXPECT_NEAR(ticker.ticks[1], 0.5, 1.0 / 60);
  EXPECT_NEAR(ticker.ticks[2], 1.0, 1.0 / 60);
}

TEST_F(TimedTask, TimedWaitsAndDelayedCallsStandStillAtTimeScaleZero) {
  ticker.StartTask("Tick", ticker.EveryHalfSecond());
  ticker.StartTask("Frames", ticker.CountFrames());
  ticker.CallAfter("Ding", 0.25f);
  runtime.clock().set_time_scale(0.0f);
  runtime.RunSeconds(5);
  EXPECT_EQ(ticker.ticks.size(), 1u);
  EXPECT_EQ(ticker.delayed_calls, 0);
  // One step at the start, then 5 s at 60 frames a second.
  EXPECT_EQ(ticker.frames_seen, 1 + 300) << "waits for one frame still go on";
  runtime.clock().set_time_scale(1.0f);
  // None of the 0.25 s delay passed while time stood still, so it is only now used up.
  runtime.RunSeconds(0.3);
  EXPECT_EQ(ticker.delayed_calls, 1);
  runtime.RunSeconds(1);
  EXPECT_EQ(ticker.delayed_calls, 1) << "a delayed call fires once";
}

TEST_F(TimedTask, StoppedByNameNeverResumes) {
  ticker.StartTask("Tick", ticker.EveryHalfSecond());
  ticker.StartTask("Frames", ticker.CountFrames());
  runtime.RunFrames(1);
  ticker.StopTask("Tick");
  EXPECT_FALSE(ticker.IsTaskRunning("Tick"));
  EXPECT_TRUE(ticker.IsTaskRunning("Frames"));
  runtime.RunSeconds(2);
  EXPECT_EQ(ticker.ticks.size(), 1u);
  EXPECT_GT(ticker.frames_seen, 100);
}

TEST_F(TimedTask, TasksEndingInAnyOrderLeaveTheOthersFoundByName) {
  // Started A to E; they end after 3, 1, 4, 2 and 5 frames, so the first to go sit in the middle.
  const char* names[] = {"A", "B", "C", "D", "E"};
  // After two frames B (1) and D (2) are done, while A (3), C (4) and E (5) still run.
  const int frames[] = {3, 1, 4, 2, 5};
  for (int i = 0; i < 5; ++i) ticker.StartTask(names[i], ticker.EndsAfterFrames(frames[i]));
  runtime.RunFrames(2);
  for (const char* name : {"A", "C", "E"}) EXPECT_TRUE(ticker.IsTaskRunning(name)) << name;
  for (const char* name : {"B", "D"}) EXPECT_FALSE(ticker.IsTaskRunning(name)) << name;
  ticker.StopTask("C");
  EXPECT_FALSE(ticker.IsTaskRunning("C"));
  EXPECT_TRUE(ticker.IsTaskRunning("A"));
  EXPECT_TRUE(ticker.IsTaskRunning("E"));
  // Six frames in all, one more than the longest task needs.
  runtime.RunFrames(4);
  EXPECT_EQ(runtime.tasks().running_count(), 0u);
  ticker.StartTask("Again", ticker.EndsAfterFrames(1));
  EXPECT_TRUE(ticker.IsTaskRunning("Again"));
}

TEST_F(TimedTask, ATaskMayStopItself) {
  ticker.StartTask("Self", ticker.StopsItself());
  runtime.RunFrames(3);
  EXPECT_EQ(ticker.ticks, (std::vector<double>{-1}));
  EXPECT_EQ(runtime.tasks().running_count(), 0u);
}

TEST_F(TimedTask, DeactivationEndsEveryTaskAndDelayedCall) {
  ticker.StartTask("Tick", ticker.EveryHalfSecond());
  ticker.StartTask("Frames", ticker.CountFrames());
  ticker.CallAfter("Ding", 0.1f);
  // Switched off and on again within one frame: reactivation must not bring back what the
  // deactivation ended.
  ticker.object().SetActive(false);
  ticker.object().SetActive(true);
  runtime.RunSeconds(2);
  EXPECT_EQ(ticker.ticks.size(), 1u);
  EXPECT_EQ(ticker.frames_seen, 1);
  EXPECT_EQ(ticker.delayed_calls, 0);
  EXPECT_EQ(runtime.tasks().running_count(), 0u);
}

TEST_F(TimedTask, RemovingTheObjectEndsItsTasks) {
  ticker.StartTask("Frames", ticker.CountFrames());
  runtime.Remove(ticker.object());
  runtime.RunFrames(2);
  EXPECT_EQ(runtime.tasks().running_count(), 0u);
}

TEST_F(TimedTask, EndOfFrameWaitsResumeOncePerFrame) {
  ticker.StartTask("End", ticker.AtEndOfFrames());
  runtime.RunFrames(5);
  EXPECT_EQ(ticker.end_of_frame_steps, 5);
}

TEST_F(TimedTask, StartingOnAnInactiveObjectIsRefused) {
  ticker.object().SetActive(false);
  // The coroutine object is made here, but its body does not run before it is started, so a
  // refused start leaves no tick.
  ticker.StartTask("Tick", ticker.EveryHalfSecond());
  EXPECT_TRUE(ticker.ticks.empty());
  EXPECT_EQ(runtime.tasks().running_count(), 0u);
}

}  // namespace

// The scheduler skips its table while no wait can be over; waits set at every point of a frame
// (by a task another one starts, from the end-of-frame pass, after the soonest was stopped)
// must each still end on their own frame.
class Waiter : public engine::Component {
 public:
  std::vector<std::pair<char, unsigned long long>> steps;  // which task, on which frame

  Task Every(char name, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      steps.emplace_back(name, runtime().frame_count());
      co_await engine::WaitSeconds{seconds};
    }
  }
  Task StartsAnother() {
    co_await engine::WaitSeconds{0.1f};
    StartTask("Late", Every('l', 0.05f, 2));
  }
  Task FrameAfterEnd() {
    co_await engine::EndOfFrame{};
    steps.emplace_back('e', runtime().frame_count());
    co_await engine::NextFrame{};
    steps.emplace_back('f', runtime().frame_count());
  }
};

TEST(TimedTaskTable, WaitsSetAtEveryPointOfAFrameEndOnTheirOwnFrames) {
  Runtime runtime;
  auto& waiter = runtime.CreateObject("Waiter").AddComponent<Waiter>();
  waiter.StartTask("Soon", waiter.Every('s', 0.05f, 2));
  waiter.StartTask("Slow", waiter.Every('w', 0.5f, 2));
  waiter.StartTask("Starter", waiter.StartsAnother());
  runtime.RunFrames(1);
  waiter.StopTask("Soon");  // the soonest wake-up goes; the others keep theirs
  runtime.RunFrames(9);
  waiter.StartTask("Ends", waiter.FrameAfterEnd());
  runtime.RunFrames(40);
  using Steps = std::vector<std::pair<char, unsigned long long>>;
  // At 60 frames a second, 0.1 s is 6 frames, so the late task begins on frame 6 and steps again 3
  // frames later, on 9. The end-of-frame task starts after frame 10 and so resumes on 11, then on
  // 12. The slow one wakes after 0.5 s, on frame 30. The stopped task would have stepped again on
  // frame 3.
  EXPECT_EQ(waiter.steps,
            (Steps{{'s', 0}, {'w', 0}, {'l', 6}, {'l', 9}, {'e', 11}, {'f', 12}, {'w', 30}}));
}
