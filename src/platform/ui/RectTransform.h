#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"

namespace engine {

// Where a UI object sits inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle (0,0 its lower left corner, 1,1 its upper right); `size` is added to the
// span between the anchors and `offset` moves the pivot from the anchors' point, both in pixels
// of the canvas's reference resolution. The pivot is a fraction of the object's own rectangle.
//
//   anchors equal (a point): a fixed-size box, e.g. anchor (1,1), pivot (1,1), size (200,80),
//     offset (-20,-20) is a 200x80 box 20 px in from the upper right corner;
//   anchors apart (a span): a box that stretches with its parent, `size` then being its growth
//     (negative for a margin).
//
// A UI object without a RectTransform fills its parent's rectangle. On a world canvas the
// object's own world position is its place, so only `size` and `pivot` count.
class RectTransform : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100.0f, 100.0f};

  RectTransform() = default;
  // A fixed-size box at a point of its parent, pivot on that same point.
  RectTransform(Vec2 anchor, Vec2 size, Vec2 offset = {});

  // Fills the parent, `inset` reference pixels in from each edge.
  void Stretch(float inset = 0.0f);

  // The rectangle in screen pixels inside `parent`, with reference pixels times `scale`.
  PixelRect Place(const PixelRect& parent, float scale) const;
};

}  // namespace engine
