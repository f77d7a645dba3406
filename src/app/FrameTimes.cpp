/*
 * Counts frame durations in buckets, so a long run needs no list of samples; mean and slowest come
 * from exact totals, percentiles from the buckets.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace gatehold::app {

void FrameTimes::Add(double seconds) {
  seconds = std::max(seconds, 0.0);
  auto bucket = static_cast<int64_t>(seconds * 1000.0 * kBucketsPerMillisecond);
  // Frames beyond the range are counted in the last bucket.
  ++buckets_[static_cast<size_t>(std::min<int64_t>(bucket, kBuckets - 1))];
  ++count_;
  total_seconds_ += seconds;
  slowest_seconds_ = std::max(slowest_seconds_, seconds);
}

double FrameTimes::mean_milliseconds() const {
  return count_ > 0 ? total_seconds_ * 1000.0 / static_cast<double>(count_) : 0.0;
}

double FrameTimes::percentile_milliseconds(double fraction) const {
  if (count_ == 0) return 0.0;
  // Rounded up to whole frames: 0.95 of 10 is 9.5, so 10 must be covered.
  auto wanted = static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * count_));
  int64_t seen = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    seen += buckets_[i];
    // Gives the bucket's upper edge, hence a bound rather than an exact time.
    if (seen >= wanted) return static_cast<double>(i + 1) / kBucketsPerMillisecond;
  }
  return static_cast<double>(kBuckets) / kBucketsPerMillisecond;
}

void FrameTimes::Log() const {
  engine::log::Info(
      "Frame work: {} frames, mean {:.2f} ms, 95% within {:.1f} ms, slowest {:.1f} ms", count_,
      mean_milliseconds(), percentile_milliseconds(0.95), slowest_seconds_ * 1000.0);
}

}  // namespace gatehold::app
