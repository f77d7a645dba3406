#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A rectangle of `size` centred on the collider's offset, turned and scaled with its object.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1.0f, 1.0f}) : size_(size) {}

  Vec2 size() const { return size_; }
  void set_size(Vec2 size);

 protected:
  void Describe(ShapeSink& sink) const override;

 private:
  Vec2 size_;
};

}  // namespace engine
