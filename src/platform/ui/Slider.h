#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {

class Image;
class RectTransform;

// A bar that shows a value between a minimum and a maximum. Its fill is the Image on the
// descendant object named "Fill": the fill's right edge follows the value (its anchors span
// 0..value across the bar, left to right), so the fill's own colour and margins are kept.
// The value is always clamped into the range; changing the range clamps it again.
class Slider : public Component {
 public:
  static constexpr const char* kFillName = "Fill";

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  float value() const { return value_; }
  void set_min_value(float min);
  void set_max_value(float max);
  void set_value(float value);
  // The value as a fraction of the range: 0 at the minimum, 1 at the maximum.
  float normalized_value() const;

  // The fill's image; nullptr when the slider has no "Fill" with an Image.
  Image* fill() const;

  void OnCreated() override { UpdateFill(); }

 private:
  void Clamp();
  void UpdateFill();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  Handle<RectTransform> fill_rect_;
};

}  // namespace engine
