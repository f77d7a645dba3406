/*
 * Hands its corners on unchecked; FixtureBuilder tests their count, spacing and area.
 */
#include "platform/physics/PolygonCollider.h"

namespace engine {

void PolygonCollider::set_corners(std::vector<Vec2> corners) {
  corners_ = std::move(corners);
  ShapeChanged();
}

void PolygonCollider::Describe(ShapeSink& sink) const {
  sink.Polygon(corners_);
}

}  // namespace engine
