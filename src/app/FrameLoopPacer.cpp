#include "app/FrameLoopPacer.h"

#include <algorithm>

namespace gatehold::app {

void FrameLoopPacer::set_frames_per_second(int frames_per_second) {
  double interval = frames_per_second > 0 ? 1.0 / frames_per_second : 0.0;
  if (interval == interval_) return;
  // A new rate starts with the next refresh rather than one old interval on.
  interval_ = interval;
  next_ = 0.0;
}

double FrameLoopPacer::Slack() const {
  // Refreshes come with a jitter of a millisecond or two; a quarter interval stays clear of
  // the refresh before on any display up to four times the frame rate.
  return std::min(0.004, interval_ / 4.0);
}

bool FrameLoopPacer::Due(double now) {
  if (interval_ <= 0.0) return true;
  if (now < next_ - Slack()) return false;
  // On from when this frame was due, so the rate holds; after a stall (a hidden page, a
  // breakpoint) from now, without frames to catch up.
  next_ = now - next_ > interval_ ? now + interval_ : next_ + interval_;
  return true;
}

double FrameLoopPacer::Wait(double now) const {
  if (interval_ <= 0.0) return 0.0;
  return std::max(0.0, next_ - Slack() - now);
}

}  // namespace gatehold::app
