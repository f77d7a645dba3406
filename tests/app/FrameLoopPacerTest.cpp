#include "app/FrameLoopPacer.h"

#include <gtest/gtest.h>

namespace gatehold::app {
namespace {

// Frames run in one second of a display refreshing at `hertz`, each refresh late by up to
// `jitter` seconds (alternately early and late).
int FramesInASecond(int frames_per_second, double hertz, double jitter = 0.0) {
  FrameLoopPacer pacer;
  pacer.set_frames_per_second(frames_per_second);
  int frames = 0;
  for (int refresh = 0; refresh < static_cast<int>(hertz); ++refresh) {
    double now = 100.0 + refresh / hertz + (refresh % 2 ? jitter : -jitter);
    if (pacer.Due(now)) ++frames;
  }
  return frames;
}

TEST(FrameLoopPacer, KeepsTheFrameRateWhateverTheDisplaysRate) {
  struct Case {
    int frames_per_second;
    double hertz;
    double jitter;
    int low, high;
  };
  for (Case c :
       {Case{0, 60, 0, 60, 60}, Case{0, 144, 0.001, 144, 144}, Case{30, 60, 0, 30, 30},
        Case{30, 60, 0.0015, 30, 30}, Case{30, 120, 0.001, 30, 30}, Case{30, 144, 0.001, 28, 31},
        Case{30, 30, 0.002, 30, 30}, Case{60, 60, 0.0015, 60, 60}}) {
    int frames = FramesInASecond(c.frames_per_second, c.hertz, c.jitter);
    EXPECT_GE(frames, c.low) << c.frames_per_second << " fps on " << c.hertz << " Hz";
    EXPECT_LE(frames, c.high) << c.frames_per_second << " fps on " << c.hertz << " Hz";
  }
}

TEST(FrameLoopPacer, AStallRunsOneFrameAndNoBurstToCatchUp) {
  FrameLoopPacer pacer;
  pacer.set_frames_per_second(30);
  ASSERT_TRUE(pacer.Due(10.0));
  EXPECT_FALSE(pacer.Due(10.017));
  // The page was hidden for two seconds.
  EXPECT_TRUE(pacer.Due(12.0));
  EXPECT_FALSE(pacer.Due(12.017));
  EXPECT_TRUE(pacer.Due(12.034));
}

TEST(FrameLoopPacer, WaitsUntilTheNextFrameAndNotWithoutALimit) {
  FrameLoopPacer pacer;
  pacer.set_frames_per_second(30);
  ASSERT_TRUE(pacer.Due(5.0));
  EXPECT_NEAR(pacer.Wait(5.0), 1.0 / 30 - 0.004, 1e-9);
  EXPECT_EQ(pacer.Wait(5.04), 0.0);
  // Back to the display's rate: nothing to wait for, and the next refresh runs at once.
  pacer.set_frames_per_second(0);
  EXPECT_EQ(pacer.Wait(5.001), 0.0);
  EXPECT_TRUE(pacer.Due(5.001));
}

}  // namespace
}  // namespace gatehold::app
