#pragma once

#include <climits>
#include <cstdint>

namespace engine {

// 32-bit arithmetic that stops at the limits instead of overflowing; `saturated` is set when it
// had to.
inline int SaturatingAdd(int a, int b, bool& saturated) {
  int64_t sum = static_cast<int64_t>(a) + b;
  saturated = sum > INT_MAX || sum < INT_MIN;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

inline int SaturatingMultiply(int a, int b, bool& saturated) {
  int64_t product = static_cast<int64_t>(a) * b;
  saturated = product > INT_MAX || product < INT_MIN;
  return product > INT_MAX ? INT_MAX : product < INT_MIN ? INT_MIN : static_cast<int>(product);
}

}  // namespace engine
