/*
 * Describes a disc at the local origin; a new radius rebuilds the shapes.
 */
#include "platform/physics/CircleCollider.h"

namespace engine {

void CircleCollider::set_radius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider::Describe(ShapeSink& sink) const {
  sink.Circle({}, radius_);
}

}  // namespace engine
