/*
 * Tests the immediate GUI pass, in which a component's OnGui issues its widgets anew each frame
 * and a button reports its click as a return value. The panel draws a fixed set of widgets and
 * notes the frames in which its button was clicked. Tests inject touches or change sort orders,
 * run frames, then read the recorded draw calls and those frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"

namespace {

using engine::Gui;
using engine::PixelRect;
using engine::TouchPhase;

// A sign-in panel in miniature: a status line, a button, a picture.
struct Panel : engine::Component {
  std::vector<unsigned long long> clicked_frames;
  std::string status = "Ready.";
  void OnGui(Gui& gui) override {
    // Cut to whole pixels: 720 x 0.05 gives 36.
    gui.font_size = static_cast<float>(static_cast<int>(gui.screen_height() * 0.05f));
    // At 720 high the label is 180 tall from y = 20, so its top edge lies at 200.
    gui.Label({20, 20, gui.screen_width(), gui.screen_height() * 0.25f}, status);
    if (gui.Button({320, 72, 640, 180}, "Authenticate"))
      clicked_frames.push_back(runtime().frame_count());
    gui.Picture({480, 270, 320, 320}, "user.svg");
  }
};

struct GuiPass : ui_test::UiFixture {
  Panel& panel = runtime.CreateObject("MainGui").AddComponent<Panel>();
};

TEST_F(GuiPass, DrawsAfterTheCanvasesInLowerLeftPixels) {
  root.AddComponent<engine::Image>("canvas.svg");
  screen.aspects["user.svg"] = 0.5f;
  runtime.RunFrames(1);
  // One call for the canvas picture, one for the label, two for the button (rectangle and caption)
  // and one for the picture.
  ASSERT_EQ(screen.calls.size(), 5u);
  EXPECT_EQ(screen.calls[0].what, "canvas.svg") << "canvases first, then the GUI pass";

  const auto* status = screen.Find("Ready.");
  ASSERT_NE(status, nullptr);
  EXPECT_FLOAT_EQ(status->font_pixels, 36.0f);
  EXPECT_FLOAT_EQ(status->rect.y + status->rect.height, 20 + 180)
      << "a label's text runs along the top of its rectangle";
  EXPECT_EQ(status->align, engine::TextAlign::kLeft);

  const auto* picture = screen.Find("user.svg");
  ASSERT_NE(picture, nullptr);
  // An aspect of 0.5 in a 320 square keeps the height and halves the width; the 160 left over is
  // split into 80 on each side.
  EXPECT_FLOAT_EQ(picture->rect.width, 160);
  EXPECT_FLOAT_EQ(picture->rect.height, 320);
  EXPECT_FLOAT_EQ(picture->rect.x, 480 + 80) << "fitted, proportions kept, centred";
}

TEST_F(GuiPass, DrawsAtItsSortOrderAmongTheCanvases) {
  canvas.sort_order = 10;
  root.AddComponent<engine::Image>("panel.svg");
  engine::SceneObject& toast_root = runtime.CreateObject("Toast");
  toast_root.AddComponent<engine::Canvas>().sort_order = 20;
  toast_root.AddComponent<engine::Image>("toast.svg");
  // The pass shares its order with the first canvas and still draws after it, so a tie goes to the
  // canvas first.
  ui.gui().sort_order = 10;
  runtime.RunFrames(1);
  ASSERT_FALSE(screen.calls.empty());
  EXPECT_EQ(screen.calls.front().what, "panel.svg");
  EXPECT_EQ(screen.calls.back().what, "toast.svg") << "the canvas above the pass covers it";
  EXPECT_NE(screen.Find("Authenticate"), nullptr);
}

TEST_F(GuiPass, AButtonIsTrueInTheFrameItsPressEndsOnIt) {
  input.InjectTouch(1, TouchPhase::kBegan, {400, 100});
  runtime.RunFrames(1);
  EXPECT_TRUE(panel.clicked_frames.empty());
  EXPECT_EQ(screen.Find("Authenticate")->kind, "text");
  // The release is at another point of the same button, which still counts. It falls in the second
  // frame, and the two frames after it must add no further click.
  input.InjectTouch(1, TouchPhase::kEnded, {900, 200});
  runtime.RunFrames(3);
  EXPECT_EQ(panel.clicked_frames, (std::vector<unsigned long long>{2}));

  input.InjectTouch(1, TouchPhase::kBegan, {100, 100});  // begins beside it
  runtime.RunFrames(1);
  input.InjectTouch(1, TouchPhase::kEnded, {400, 100});
  runtime.RunFrames(1);
  EXPECT_EQ(panel.clicked_frames.size(), 1u);
}

TEST_F(GuiPass, TopLeftRectanglesConvertToTheEngineOrigin) {
  Gui gui;
  ui_test::FakeScreen small;
  small.screen = {800, 600};
  gui.Begin(small, nullptr);
  // The y axis is turned over: 600 - 20 - 150 = 430 is the rectangle's lower edge.
  PixelRect rect = gui.FromTopLeft(20, 20, 800, 150);
  EXPECT_FLOAT_EQ(rect.y, 600 - 20 - 150);
  EXPECT_FALSE(gui.Button(rect, "no input: never pressed"));
  gui.End();
  gui.Label(rect, "outside the pass");
  EXPECT_EQ(small.calls.size(), 2u) << "the button's rectangle and caption, nothing after End";
}

}  // namespace
