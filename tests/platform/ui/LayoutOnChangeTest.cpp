/*
 * Checks that a canvas is laid out again only when something that affects placement has changed,
 * and that such a layout equals one made from scratch. layout_count shows whether work was done,
 * while ButtonAt and screen_rect show where a widget ended up. Changes take effect at the next
 * update, so each test makes its change, runs a frame and then looks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using engine::Vec2;

// A panel with a button in it, and a second panel to move things to.
struct LayoutOnChange : ui_test::UiFixture {
  // These members initialise in the order they are declared: the panel must exist before the knob
  // is placed under it, and the knob before its button.
  engine::SceneObject& panel = Place("Panel", {0.0f, 0.0f}, {400, 300}, {100, 100});
  engine::SceneObject& other = Place("Other", {1.0f, 1.0f}, {300, 200}, {-50, -50});
  engine::SceneObject& knob = Place("Knob", {0.5f, 0.5f}, {100, 60}, {}, &panel);
  engine::Button& button = knob.AddComponent<engine::Button>();

  // One frame runs here so that the first layout is done before a test reads a rectangle or the
  // layout count.
  LayoutOnChange() {
    input.SetScreenSize(1280, 720);
    runtime.RunFrames(1);
  }

  engine::RectTransform& rect(engine::SceneObject& object) {
    return *object.GetComponent<engine::RectTransform>();
  }
};

// A fresh screen of the same kind for each case of a table.
struct FreshScreen final : LayoutOnChange {
  // The base class leaves TestBody pure virtual; this empty one lets a test create the fixture as
  // a plain local object.
  void TestBody() override {}
};

// Exact comparison is meant: the same inputs laid out twice must give the same floats.
bool SameRect(const engine::PixelRect& a, const engine::PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(LayoutOnChange, UpdatesDrawsAndTouchesWhereNothingChangedLayNothingOut) {
  unsigned long long before = canvas.layout_count();
  runtime.RunFrames(30);
  graphics.Draw();
  // A tap takes three frames, so this covers updates with a touch in progress too.
  Tap({5, 5});  // on no widget
  EXPECT_EQ(ui.ButtonAt({5, 5}, {1280, 720}), nullptr) << "nothing there";
  EXPECT_EQ(canvas.layout_count(), before);
}

// Each change lays the canvas out at the next update, with the same result as laying out the
// whole screen from scratch, and what a touch finds follows.
TEST(LayoutOnChangeEach, EveryChangeThatMovesOrHidesAWidgetShowsAtTheNextUpdate) {
  struct Case {
    std::string what;
    std::function<void(FreshScreen&)> change;
    // False where the button must no longer be found: hidden, removed or covered. Those cases skip
    // the check that it moved.
    bool still_pressable = true;
  };
  const std::vector<Case> cases = {
      {"its offset",
       [](FreshScreen& f) {
         f.rect(f.knob).set_offset({40, -20});
       }},
      {"its parent's size",
       [](FreshScreen& f) {
         f.rect(f.panel).set_size({600, 200});
       }},
      {"its parent's anchors",
       [](FreshScreen& f) {
         f.rect(f.panel).set_anchors({0.1f, 0.1f}, {0.6f, 0.9f});
       }},
      {"stretched", [](FreshScreen& f) { f.rect(f.knob).Stretch(12.0f); }},
      {"its own place, then its parent's",
       [](FreshScreen& f) {
         // The child changes before its parent, so the later change must not lose the earlier one.
         f.rect(f.knob).set_size({80, 40});
         f.rect(f.panel).set_offset({300, 50});
       }},
      {"the screen",
       [](FreshScreen& f) {
         // Input and the fake screen hold the size separately, so both have to change together.
         f.input.SetScreenSize(844, 390);
         f.screen.screen = {844, 390};
       }},
      {"the interface size", [](FreshScreen& f) { f.ui.set_interface_scale(1.5f, 300.0f); }},
      {"the canvas's reference",
       [](FreshScreen& f) {
         f.canvas.reference_resolution = {640, 360};
       }},
      {"a new parent", [](FreshScreen& f) { f.knob.SetParent(&f.other, false); }},
      {"its parent hidden", [](FreshScreen& f) { f.panel.SetActive(false); }, false},
      {"itself removed", [](FreshScreen& f) { f.runtime.Remove(f.knob); }, false},
      {"covered by a new picture",
       [](FreshScreen& f) {
         // Created after the knob under the same parent, the cover lies above it and takes the
         // touch, although the knob's own rectangle stays as it was.
         f.Place("Cover", {0.5f, 0.5f}, {200, 200}, {}, &f.panel).AddComponent<engine::Image>();
       },
       false},
  };
  for (const Case& c : cases) {
    FreshScreen fixture;
    // A handle turns null when its button is removed, whereas the fixture's reference would be
    // left dangling.
    engine::Handle<engine::Button> button = engine::HandleOf(fixture.button);
    Vec2 at = button->screen_rect().center();
    ASSERT_EQ(fixture.ui.ButtonAt(at, {1280, 720}), button.get()) << c.what;
    engine::PixelRect before = button->screen_rect();

    c.change(fixture);
    fixture.runtime.RunFrames(1);
    if (!button) {  // removed
      EXPECT_EQ(fixture.ui.ButtonAt(at, {1280, 720}), nullptr) << c.what;
      continue;
    }
    engine::PixelRect after = button->screen_rect();
    Vec2 screen = fixture.input.screen_size();
    engine::Button* found = fixture.ui.ButtonAt(after.center(), screen);

    // The rectangle and the button found are read before this point, because the forced full
    // layout would hide a change that the ordinary update had missed.
    fixture.ui.MarkAllDirty();
    fixture.ui.UpdateLayout(screen);
    EXPECT_TRUE(SameRect(button->screen_rect(), after)) << c.what << ": as from scratch";
    EXPECT_EQ(found, c.still_pressable ? button.get() : nullptr) << c.what;
    if (c.still_pressable) {
      EXPECT_FALSE(SameRect(before, after)) << c.what << ": it moved";
    }
  }
}

// A setter given the present value must not mark the canvas for layout. The real change that
// follows adds one layout, not one for each of the three frames.
TEST_F(LayoutOnChange, SettingAPlaceToWhatItIsLaysNothingOut) {
  unsigned long long before = canvas.layout_count();
  rect(knob).set_offset(rect(knob).offset());
  rect(panel).set_size(rect(panel).size());
  runtime.RunFrames(1);
  EXPECT_EQ(canvas.layout_count(), before);
  rect(knob).set_size({50, 50});
  runtime.RunFrames(3);
  EXPECT_EQ(canvas.layout_count(), before + 1) << "once for one change";
}

TEST_F(LayoutOnChange, AWidgetMovedToAnotherCanvasLeavesTheFirstAndJoinsTheSecond) {
  engine::SceneObject& second_root = runtime.CreateObject("Second");
  auto& second = second_root.AddComponent<engine::Canvas>();
  second.sort_order = 1;
  // Against 1280 x 720 this reference doubles the scale, so the knob's width of 100 becomes 200
  // pixels.
  second.reference_resolution = {640, 360};  // everything twice as large
  runtime.RunFrames(1);

  knob.SetParent(&second_root, false);
  runtime.RunFrames(1);
  EXPECT_NEAR(button.screen_rect().width, 200.0f, 1e-3f) << "placed by the second canvas";
  EXPECT_EQ(ui.ButtonAt(button.screen_rect().center(), {1280, 720}), &button);

  // The knob and its button go with this root, so the button reference must not be used from here
  // on.
  runtime.Remove(second_root);
  runtime.RunFrames(1);
  EXPECT_EQ(ui.ButtonAt({640, 360}, {1280, 720}), nullptr) << "gone with its canvas";
  graphics.Draw();  // draws no widget that went with it
}

}  // namespace
