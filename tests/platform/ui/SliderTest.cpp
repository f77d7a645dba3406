/*
 * Tests a slider's clamping and the rectangle of its fill. The fixture builds a bar with a nested
 * fill image, and the tests set limits and values, then read the value back or run a frame and
 * look at what was drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using engine::Slider;

struct Sliders : ui_test::UiFixture {
  // 400 px wide bar at the bottom centre; its fill keeps a 10 px margin on each side.
  engine::SceneObject& bar = Place("StaminaBar", {0.5f, 0.0f}, {400, 40}, {0, 20});
  Slider& slider = bar.AddComponent<Slider>();
  engine::SceneObject& fill_area = runtime.CreateObject("Fill Area", &bar);
  engine::SceneObject& fill = runtime.CreateObject("Fill", &fill_area);
  engine::Image& fill_image = fill.AddComponent<engine::Image>("", engine::Color{0, 1, 0, 1});
  Sliders() {
    auto& rect = fill.AddComponent<engine::RectTransform>();
    rect.Stretch(10.0f);
  }
};

TEST_F(Sliders, TheValueIsClampedIntoTheRange) {
  struct Case {
    float min, max, value, expected;
  };
  const std::vector<Case> cases = {
      {0, 100, 50, 50}, {0, 100, 150, 100}, {0, 100, -5, 0}, {10, 20, 0, 10}, {5, 5, 9, 5},
  };
  // One slider serves all cases, so each starts from the limits and value the last one left.
  for (const Case& c : cases) {
    slider.set_min_value(c.min);
    slider.set_max_value(c.max);
    slider.set_value(c.value);
    EXPECT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.value;
  }
  slider.set_min_value(0);
  slider.set_max_value(100);
  slider.set_value(80);
  slider.set_max_value(60);
  EXPECT_EQ(slider.value(), 60) << "a smaller maximum clamps the value again";
}

TEST_F(Sliders, TheFillFollowsTheValue) {
  // The fixture never hands the image to the slider, which has to find it among its descendants.
  EXPECT_EQ(slider.fill(), &fill_image);
  slider.set_max_value(200);
  auto fill_rect = [&] {
    runtime.RunFrames(1);
    // The bar has no image of its own, so the fill is the first call.
    return screen.calls.at(0).rect;
  };
  slider.set_value(200);
  engine::PixelRect full = fill_rect();
  EXPECT_FLOAT_EQ(full.x, 440 + 10);
  EXPECT_FLOAT_EQ(full.width, 380);
  EXPECT_FLOAT_EQ(full.height, 20);
  slider.set_value(50);
  engine::PixelRect quarter = fill_rect();
  EXPECT_FLOAT_EQ(quarter.x, full.x) << "it shrinks towards its left edge";
  // A quarter of 400 is 100, less the two margins of 10 leaves 80. At a value of 0 the same sum
  // would be -20, and the width stops at 0.
  EXPECT_FLOAT_EQ(quarter.width, 400 * 0.25f - 20);
  slider.set_value(0);
  EXPECT_FLOAT_EQ(fill_rect().width, 0);
}

}  // namespace
