/*
 * Describes a rectangle to the physics as four corners around the local origin, rebuilding the
 * shapes on resize.
 */
#include "platform/physics/BoxCollider.h"

#include <array>

namespace engine {

void BoxCollider::set_size(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Describe(ShapeSink& sink) const {
  Vec2 half = size_ * 0.5f;
  // Counter-clockwise from the lower left: size (2, 1) starts at (-1, -0.5).
  std::array<Vec2, 4> corners = {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y},
                                 Vec2{half.x, half.y}, Vec2{-half.x, half.y}};
  sink.Polygon(corners);
}

}  // namespace engine
