#pragma once

#include <array>
#include <cstdint>

namespace gatehold::app {

// How long the program's frames take to run (the work of a frame, not the wait for the display),
// kept as a histogram so that timing a long run allocates nothing. The frame loop reports it at
// the end of a run, the same way on the desktop and in the browser.
class FrameTimes {
 public:
  void Add(double seconds);
  int64_t count() const { return count_; }
  double mean_milliseconds() const;
  // The time that this fraction of frames stays within, to the histogram's 0.1 ms.
  double percentile_milliseconds(double fraction) const;
  // "N frames, mean X ms, 95% within Y ms, slowest Z ms".
  void Log() const;

 private:
  static constexpr int kBucketsPerMillisecond = 10;
  static constexpr int kBuckets = 250 * kBucketsPerMillisecond;  // the last one holds all slower
  std::array<int64_t, kBuckets> buckets_{};
  int64_t count_ = 0;
  double total_seconds_ = 0.0;
  double slowest_seconds_ = 0.0;
};

}  // namespace gatehold::app
