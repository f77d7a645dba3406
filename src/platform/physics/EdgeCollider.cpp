/*
 * Hands n points to the sink as n - 1 separate segments, each sharing an end with the next; with
 * fewer than two it logs and emits nothing.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace engine {

void EdgeCollider::set_points(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider::Describe(ShapeSink& sink) const {
  if (points_.size() < 2) {
    log::Error("Edge collider on '{}' needs two points or more, has {}", object().name(),
               points_.size());
    return;
  }
  for (size_t i = 1; i < points_.size(); ++i) sink.Segment(points_[i - 1], points_[i]);
}

}  // namespace engine
