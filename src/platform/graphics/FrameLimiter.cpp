/*
 * Paces a loop by sleeping until a due time that moves on by one period per call. The first Wait
 * after a start, a Reset or a new target only sets the schedule and returns at once.
 */
#include "platform/graphics/FrameLimiter.h"

#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(int frames_per_second) {
  set_target(frames_per_second);
}

void FrameLimiter::set_target(int frames_per_second) {
  frames_per_second_ = frames_per_second > 0 ? frames_per_second : 0;
  period_ = frames_per_second_ > 0
                ? std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(1.0 / static_cast<double>(frames_per_second_)))
                : Clock::duration::zero();
  started_ = false;
}

void FrameLimiter::Wait() {
  if (frames_per_second_ == 0) return;
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    next_ = now + period_;
    return;
  }
  if (now < next_) {
    std::this_thread::sleep_until(next_);
    // Counted from the due time, not from the wake-up, so oversleeping does not add up over the
    // frames.
    next_ += period_;
  } else {
    // Late: a burst of short frames would only make the game stutter.
    next_ = now + period_;
  }
}

}  // namespace engine
