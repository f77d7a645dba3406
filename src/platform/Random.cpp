/*
 * Serves both kinds of draw from the scripted queue first, and otherwise from the generator
 * through Next, which keeps the count and last value current.
 */
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint64_t Random::Next() {
  ++draws_;
  last_ = engine_();
  return last_;
}

int Random::Range(int min, int max) {
  // An empty range uses up neither a scripted value nor a draw.
  if (max <= min) return min;
  if (!scripted_.empty()) {
    double value = scripted_.front();
    scripted_.pop_front();
    // A scripted 7.9 asked for in [0, 5) floors to 7 and comes out as 4.
    return std::clamp(static_cast<int>(std::floor(value)), min, max - 1);
  }
  // Widened first, since max - min can overflow an int.
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  uint64_t offset = Below(span, [this] { return Next(); });
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  if (!scripted_.empty()) {
    double value = scripted_.front();
    scripted_.pop_front();
    return std::clamp(static_cast<float>(value), min, max);
  }
  // Both ends included: draw on a closed grid of 2^24 steps.
  constexpr uint64_t kSteps = uint64_t{1} << 24;
  // The extra step makes max itself reachable.
  uint64_t step = Below(kSteps + 1, [this] { return Next(); });
  float value = min + (max - min) * static_cast<float>(static_cast<double>(step) / kSteps);
  return std::clamp(value, min, max);
}

}  // namespace engine
