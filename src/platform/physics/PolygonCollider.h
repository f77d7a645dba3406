#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A convex polygon of 3 to 8 corners around the collider's offset. A polygon that is not convex
// becomes its convex hull; one that is flat is logged and left out.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> corners) : corners_(std::move(corners)) {}

  const std::vector<Vec2>& corners() const { return corners_; }
  void set_corners(std::vector<Vec2> corners);

 protected:
  void Describe(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> corners_;
};

}  // namespace engine
