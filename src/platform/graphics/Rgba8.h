#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Vec2.h"

namespace engine {

// A colour as the renderer stores it: 8 bits per channel.
struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

inline uint8_t ToChannel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

inline Rgba8 ToRgba8(Color color) {
  return {ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)};
}

}  // namespace engine
