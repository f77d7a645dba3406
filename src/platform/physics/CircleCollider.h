#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A disc around the collider's offset; the radius grows with the object's larger scale.
class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}

  float radius() const { return radius_; }
  void set_radius(float radius);

 protected:
  void Describe(ShapeSink& sink) const override;

 private:
  float radius_;
};

}  // namespace engine
