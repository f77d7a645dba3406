#pragma once

// Internal to the physics folder: the one place where our vectors meet Box2D's.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/Vec2.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}
// Box2D asserts on values that are not numbers; they are refused at our door instead.
inline bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool Finite(float value) {
  return std::isfinite(value);
}

}  // namespace engine
