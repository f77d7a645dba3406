/*
 * Advances the real, unscaled and scaled times together, once for each frame.
 */
#include "platform/Clock.h"

#include <algorithm>

namespace engine {

// At time scale 0.5, a stall of 2 s adds 2 to real_time_, 1/3 to unscaled_time_ and 1/6 to time_.
void Clock::Advance(double real_seconds) {
  real_seconds = std::max(real_seconds, 0.0);
  double unscaled = std::min(real_seconds, kMaxFrameSeconds);
  real_delta_ = real_seconds;
  real_time_ += real_seconds;
  unscaled_time_ += unscaled;
  unscaled_delta_ = static_cast<float>(unscaled);
  delta_ = static_cast<float>(unscaled * time_scale_);
  time_ += unscaled * time_scale_;
}

}  // namespace engine
