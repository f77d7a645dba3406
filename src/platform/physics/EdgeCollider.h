#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A line through two or more points, solid from both sides (an armour plate, a ground line).
class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }
  void set_points(std::vector<Vec2> points);

 protected:
  void Describe(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
