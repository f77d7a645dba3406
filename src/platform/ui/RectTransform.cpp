#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

RectTransform::RectTransform(Vec2 anchor, Vec2 size, Vec2 offset)
    : anchor_min(anchor), anchor_max(anchor), pivot(anchor), offset(offset), size(size) {}

void RectTransform::Stretch(float inset) {
  anchor_min = {0.0f, 0.0f};
  anchor_max = {1.0f, 1.0f};
  offset = {};
  size = {-2.0f * inset, -2.0f * inset};
}

PixelRect RectTransform::Place(const PixelRect& parent, float scale) const {
  float left = parent.x + parent.width * anchor_min.x;
  float right = parent.x + parent.width * anchor_max.x;
  float bottom = parent.y + parent.height * anchor_min.y;
  float top = parent.y + parent.height * anchor_max.y;
  float width = std::max(0.0f, right - left + size.x * scale);
  float height = std::max(0.0f, top - bottom + size.y * scale);
  float pivot_x = left + (right - left) * pivot.x + offset.x * scale;
  float pivot_y = bottom + (top - bottom) * pivot.y + offset.y * scale;
  return {pivot_x - width * pivot.x, pivot_y - height * pivot.y, width, height};
}

}  // namespace engine
