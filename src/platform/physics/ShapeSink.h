#pragma once

#include <span>

#include "platform/Vec2.h"

namespace engine {

// Receives a collider's shapes in its object's local space (before the collider's offset); the
// physics world turns them into the body's frame and into Box2D fixtures.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Circle(Vec2 center, float radius) = 0;
  // A convex polygon of 3 to 8 corners, in any winding.
  virtual void Polygon(std::span<const Vec2> corners) = 0;
  // A two-sided segment.
  virtual void Segment(Vec2 a, Vec2 b) = 0;
};

}  // namespace engine
