#pragma once

#include <chrono>

namespace engine {

// Holds the frame rate down to a target when vsync does not. A frame that runs late starts a
// new schedule rather than being caught up with a burst of short frames.
class FrameLimiter {
 public:
  // 0 frames per second never waits.
  explicit FrameLimiter(int frames_per_second = 60);

  void set_target(int frames_per_second);
  int target() const { return frames_per_second_; }

  // Sleeps until the next frame is due.
  void Wait();
  // Forgets the schedule (after a pause such as a minimised window).
  void Reset() { started_ = false; }

 private:
  using Clock = std::chrono::steady_clock;

  int frames_per_second_ = 0;
  Clock::duration period_{};
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace engine
