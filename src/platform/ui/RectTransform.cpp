#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

RectTransform::RectTransform(Vec2 anchor, Vec2 size, Vec2 offset)
    : anchor_min_(anchor), anchor_max_(anchor), pivot_(anchor), offset_(offset), size_(size) {}

void RectTransform::Stretch(float inset) {
  set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  set_offset({});
  set_size({-2.0f * inset, -2.0f * inset});
}

PixelRect RectTransform::Place(const PixelRect& parent, float scale) const {
  float left = parent.x + parent.width * anchor_min_.x;
  float right = parent.x + parent.width * anchor_max_.x;
  float bottom = parent.y + parent.height * anchor_min_.y;
  float top = parent.y + parent.height * anchor_max_.y;
  float width = std::max(0.0f, right - left + size_.x * scale);
  float height = std::max(0.0f, top - bottom + size_.y * scale);
  float pivot_x = left + (right - left) * pivot_.x + offset_.x * scale;
  float pivot_y = bottom + (top - bottom) * pivot_.y + offset_.y * scale;
  return {pivot_x - width * pivot_.x, pivot_y - height * pivot_.y, width, height};
}

RectTransform::~RectTransform() {
  // Its canvas may hold it in its list of moved places.
  canvas_.MarkDirty();
}

void RectTransform::OnActivated() {
  // Added to an object already laid out, it moves the object's widgets.
  canvas_.Follow(object());
}

void RectTransform::OnParentChanged() {
  canvas_.Follow(object());
}

}  // namespace engine
