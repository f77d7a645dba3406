/*
 * Keeps a bar's fill in step with its value: each setter stores its number, then Clamp bounds the
 * value and has UpdateFill move the fill's anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::set_min_value(float min) {
  min_ = min;
  Clamp();
}

void Slider::set_max_value(float max) {
  max_ = max;
  Clamp();
}

void Slider::set_value(float value) {
  value_ = value;
  Clamp();
}

void Slider::Clamp() {
  // std::clamp needs its low bound first, and the minimum may exceed the maximum, if only between
  // two setter calls.
  value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  UpdateFill();
}

float Slider::normalized_value() const {
  // An empty range would divide by zero.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

Image* Slider::fill() const {
  SceneObject* fill = object().FindChild(kFillName);
  return fill ? fill->GetComponent<Image>() : nullptr;
}

void Slider::UpdateFill() {
  // Until a fill is found, each update searches again.
  if (!fill_rect_) {
    SceneObject* fill = object().FindChild(kFillName);
    if (!fill) return;
    RectTransform* rect = fill->GetComponent<RectTransform>();
    if (!rect) {
      rect = &fill->AddComponent<RectTransform>();
      rect->Stretch();
    }
    fill_rect_ = HandleOf(rect);
  }
  fill_rect_->set_anchors({0.0f, fill_rect_->anchor_min().y},
                          {normalized_value(), fill_rect_->anchor_max().y});
}

}  // namespace engine
