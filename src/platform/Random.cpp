#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  if (!scripted_.empty()) {
    double value = scripted_.front();
    scripted_.pop_front();
    return std::clamp(static_cast<int>(std::floor(value)), min, max - 1);
  }
  std::uniform_int_distribution<int> distribution(min, max - 1);
  return distribution(engine_);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  if (!scripted_.empty()) {
    double value = scripted_.front();
    scripted_.pop_front();
    return std::clamp(static_cast<float>(value), min, max);
  }
  // Both ends included: draw on a closed grid of 2^24 steps.
  constexpr uint64_t kSteps = 1u << 24;
  uint64_t step = engine_() % (kSteps + 1);
  return min + (max - min) * static_cast<float>(static_cast<double>(step) / kSteps);
}

}  // namespace engine
