#include <gtest/gtest.h>

#include "platform/graphics/HeadlessScene.h"
#include "platform/input/Input.h"

namespace {

using engine::PixelRect;
using engine::Vec2;
using engine::ViewportRect;
using graphics_test::HeadlessScene;

TEST(Camera, ViewportRectanglesInPixelsAreClippedToTheScreen) {
  struct Case {
    ViewportRect viewport;
    PixelRect expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 320.0f, 180.0f}},
      {{0.5f, 0.0f, 0.5f, 1.0f}, {160.0f, 0.0f, 160.0f, 180.0f}},
      {{0.0f, 0.5f, 0.25f, 0.5f}, {0.0f, 90.0f, 80.0f, 90.0f}},      // y from the bottom
      {{-0.5f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 160.0f, 180.0f}},     // off the left edge
      {{0.75f, 0.75f, 0.5f, 0.5f}, {240.0f, 135.0f, 80.0f, 45.0f}},  // off the top right
      {{1.5f, 0.0f, 1.0f, 1.0f}, {320.0f, 0.0f, 0.0f, 0.0f}},        // wholly off: empty
      {{0.2f, 0.2f, 0.0f, 0.5f}, {64.0f, 36.0f, 0.0f, 0.0f}},        // no width
  };
  HeadlessScene scene;
  engine::Camera& camera = scene.AddCamera({0.0f, 0.0f}, 5.0f);
  for (const Case& c : cases) {
    camera.viewport = c.viewport;
    PixelRect rect = camera.pixel_rect();
    EXPECT_FLOAT_EQ(rect.x, c.expected.x);
    EXPECT_FLOAT_EQ(rect.y, c.expected.y);
    EXPECT_FLOAT_EQ(rect.width, c.expected.width);
    EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    float aspect = c.expected.height > 0.0f ? c.expected.width / c.expected.height : 1.0f;
    EXPECT_FLOAT_EQ(camera.aspect(), aspect);
  }
}

TEST(Camera, WorldAndScreenRoundTripWithTheOriginAtTheLowerLeft) {
  HeadlessScene scene;
  engine::Camera& camera = scene.AddCamera({3.0f, -2.0f}, 5.0f);
  // 18 pixels per unit; the camera's position is the middle of the screen.
  EXPECT_FLOAT_EQ(camera.pixels_per_unit(), 18.0f);
  EXPECT_EQ(camera.WorldToScreen({3.0f, -2.0f}), (Vec2{160.0f, 90.0f}));
  EXPECT_EQ(camera.WorldToScreen({3.0f, 3.0f}), (Vec2{160.0f, 180.0f}));  // top edge
  EXPECT_EQ(camera.ScreenToWorld({0.0f, 0.0f}), (Vec2{3.0f - 160.0f / 18.0f, -7.0f}));
  EXPECT_FLOAT_EQ(camera.half_extent().x, 5.0f * 320.0f / 180.0f);

  camera.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
  camera.orthographic_size = 2.5f;
  for (Vec2 world : {Vec2{0.0f, 0.0f}, Vec2{3.0f, -2.0f}, Vec2{-7.25f, 11.5f}}) {
    Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
  }
  EXPECT_EQ(camera.WorldToScreen({3.0f, -2.0f}), (Vec2{240.0f, 135.0f}));
}

TEST(Camera, AnEmptyScreenMapsWithoutDividingByZero) {
  HeadlessScene scene(0, 0);
  ASSERT_NE(scene.graphics, nullptr);
  engine::Camera& camera = scene.AddCamera({1.0f, 2.0f}, 5.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
  EXPECT_FLOAT_EQ(camera.pixels_per_unit(), 0.0f);
  EXPECT_EQ(camera.ScreenToWorld({10.0f, 10.0f}), (Vec2{1.0f, 2.0f}));
}

// A battle played again from its recording keeps the screen it was recorded on, whatever the
// window: what the game sees through its cameras (their extent, where a touch lands in the
// world) follows the input's screen, and only drawing follows the window.
TEST(Camera, MeasuresTheInputsScreenRatherThanTheWindow) {
  HeadlessScene scene(320, 180);
  engine::Input& input = scene.runtime->AddSystem<engine::Input>();
  input.SetScreenSize(180, 320);
  engine::Camera& camera = scene.AddCamera({0.0f, 0.0f}, 5.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 180.0f / 320.0f);
  EXPECT_FLOAT_EQ(camera.pixels_per_unit(), 32.0f);
  EXPECT_EQ(camera.ScreenToWorld({90.0f, 160.0f}), (Vec2{0.0f, 0.0f}));
  input.SetScreenSize(320, 180);
  EXPECT_FLOAT_EQ(camera.aspect(), 320.0f / 180.0f);
}

}  // namespace
