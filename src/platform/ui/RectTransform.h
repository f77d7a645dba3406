#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"
#include "platform/ui/CanvasLink.h"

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
//
// The values are set through the setters so that the canvas lays out again only after a change.
class RectTransform : public Component {
 public:
  RectTransform() = default;
  // A fixed-size box at a point of its parent, pivot on that same point.
  RectTransform(Vec2 anchor, Vec2 size, Vec2 offset = {});

  Vec2 anchor_min() const { return anchor_min_; }
  Vec2 anchor_max() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 offset() const { return offset_; }
  Vec2 size() const { return size_; }

  void set_anchor_min(Vec2 anchor) { Change(anchor_min_, anchor); }
  void set_anchor_max(Vec2 anchor) { Change(anchor_max_, anchor); }
  void set_pivot(Vec2 pivot) { Change(pivot_, pivot); }
  void set_offset(Vec2 offset) { Change(offset_, offset); }
  void set_size(Vec2 size) { Change(size_, size); }
  void set_anchors(Vec2 min, Vec2 max) {
    set_anchor_min(min);
    set_anchor_max(max);
  }
  // Both anchors and the pivot on one point of the parent: a fixed-size box there.
  void set_point(Vec2 point) {
    set_anchors(point, point);
    set_pivot(point);
  }

  // Fills the parent, `inset` reference pixels in from each edge.
  void Stretch(float inset = 0.0f);

  // The rectangle in screen pixels inside `parent`, with reference pixels times `scale`.
  PixelRect Place(const PixelRect& parent, float scale) const;

  ~RectTransform() override;
  void OnActivated() override;
  void OnParentChanged() override;

 private:
  friend class Canvas;

  void Change(Vec2& value, Vec2 to) {
    if (value == to) return;
    value = to;
    canvas_.MarkMoved(*this);
  }

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 offset_;
  Vec2 size_{100.0f, 100.0f};
  CanvasLink canvas_;
  // Where the canvas last placed it, so that a change moves only its own part of the screen.
  PixelRect placed_in_;
  float placed_scale_ = 1.0f;
  unsigned long long queued_ = 0;  // the pass of its canvas whose moved places hold it
};

}  // namespace engine
