#pragma once

#include <vector>

#include "platform/Vec2.h"

namespace engine {

// Shapes in world units for seeing what the code thinks (colliders, paths, targets). Every
// camera draws them over its sprites; they last one frame, so add them each frame they should
// show. The storage is kept from frame to frame, so steady use allocates nothing.
class DebugShapes {
 public:
  enum class Kind { kLine, kRect, kFilledRect, kCircle };
  struct Shape {
    Kind kind = Kind::kLine;
    Vec2 a;  // line start, or centre
    Vec2 b;  // line end, or rect size, or circle radius in x
    Color color;
  };

  void Line(Vec2 from, Vec2 to, Color color) { shapes_.push_back({Kind::kLine, from, to, color}); }
  void Rect(Vec2 center, Vec2 size, Color color, bool filled = false) {
    shapes_.push_back({filled ? Kind::kFilledRect : Kind::kRect, center, size, color});
  }
  void Circle(Vec2 center, float radius, Color color) {
    shapes_.push_back({Kind::kCircle, center, {radius, radius}, color});
  }

  const std::vector<Shape>& shapes() const { return shapes_; }
  void Clear() { shapes_.clear(); }

 private:
  std::vector<Shape> shapes_;
};

}  // namespace engine
