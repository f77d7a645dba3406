/*
 * Checks how a canvas turns reference units into screen pixels and what is drawn as a result. The
 * scale tests call ScaleFor and ReferenceSizeFor directly; the layout tests build objects in the
 * fixture's runtime, run a frame and read the calls the fake screen recorded. That record is
 * cleared at the start of each draw, so a test sees the last frame alone. Rectangles count from
 * the lower left corner of a screen that starts at 1280 x 720, where one unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::PixelRect;
using engine::Vec2;
using Order = std::vector<std::string>;

void ExpectRect(const PixelRect& actual, const PixelRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The two ratios are blended as powers, not averaged: 1280 x 1440 gives 1 for the width and 2 for
// the height, and an even match gives the square root of 2, where a mean would give 1.5. A screen
// without width falls back to a scale of 1.
TEST(CanvasScale, BlendsWidthAndHeightRatios) {
  engine::Canvas canvas;
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const std::vector<Case> cases = {
      {{1280, 720}, 0.5f, 1.0f},
      {{2560, 1440}, 0.5f, 2.0f},
      {{1280, 1440}, 0.0f, 1.0f},
      {{1280, 1440}, 1.0f, 2.0f},
      {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
      {{0, 720}, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    canvas.match_width_or_height = c.match;
    EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The smaller of the two ratios is the scale, and the result is the screen divided by it. For 1024
// x 768 the ratios are 0.8 and about 1.07, so 0.8 gives 1280 x 960: the box fits and the spare
// room goes to the height.
TEST(CanvasScale, FitInsideKeepsTheWholeReferenceBoxOnScreenAtEveryAspect) {
  engine::Canvas canvas;
  canvas.scaling = engine::CanvasScaling::kFitInside;
  canvas.portrait_reference = {720, 1280};
  struct Case {
    Vec2 screen;
    Vec2 reference_size;
  };
  const std::vector<Case> cases = {
      {{1280, 720}, {1280, 720}},    {{2400, 1080}, {1600, 720}},
      {{1024, 768}, {1280, 960}},    {{720, 1280}, {720, 1280}},
      {{390, 844}, {720, 1558.15f}}, {{1080, 1080}, {1280, 1280}},  // square: the landscape box
  };
  for (const Case& c : cases) {
    Vec2 size = canvas.ReferenceSizeFor(c.screen);
    EXPECT_NEAR(size.x, c.reference_size.x, 0.05f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(size.y, c.reference_size.y, 0.05f) << c.screen.x << "x" << c.screen.y;
  }
  // With an empty portrait box a tall screen uses the landscape one: 720 / 1280 is 0.5625, which
  // makes the width 1280 units.
  canvas.portrait_reference = {};
  EXPECT_NEAR(canvas.ReferenceSizeFor({720, 1280}).x, 1280.0f, 1e-3f) << "no portrait box";
}

struct CanvasLayout : ui_test::UiFixture {};

// The enlargement is capped by the room on the tighter side and never falls below 1. At 2560 x
// 1080 the plain blend is the square root of 2 x 1.5, about 1.73, which leaves some 624 units of
// height; that is already under 700, so nothing is enlarged.
TEST_F(CanvasLayout, TheInterfaceSizeEnlargesOnlyAsFarAsTheCanvasKeepsItsSmallestSize) {
  struct Case {
    Vec2 screen;
    float interface_scale;
    float smallest_side;  // the UiSystem's
    Vec2 own_smallest;    // the canvas's, 0 for the UiSystem's
    float enlarged;       // over the plain blend
  };
  const Case cases[] = {
      {{1280, 720}, 1.5f, 0.0f, {}, 1.5f},                       // no limit
      {{1280, 720}, 1.5f, 600.0f, {}, 1.2f},                     // 720 high: room for 1.2
      {{1280, 720}, 1.1f, 600.0f, {}, 1.1f},                     // all it asks
      {{2560, 1080}, 1.5f, 700.0f, {}, 1.0f},                    // no room: never smaller
      {{720, 1280}, 1.5f, 600.0f, {560, 420}, 720.0f / 560.0f},  // its own, narrower
      {{1280, 720}, 1.0f, 600.0f, {}, 1.0f},
  };
  for (const Case& c : cases) {
    canvas.smallest_size = c.own_smallest;
    // The plain scale is taken at an interface scale of 1, so that the quotient below holds the
    // enlargement alone.
    ui.set_interface_scale(1.0f, 0.0f);
    float plain = canvas.ScaleFor(c.screen);
    ui.set_interface_scale(c.interface_scale, c.smallest_side);
    EXPECT_NEAR(canvas.ScaleFor(c.screen) / plain, c.enlarged, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " at " << c.interface_scale;
  }
}

TEST_F(CanvasLayout, AnchorsOffsetsAndSizesScaleWithTheScreen) {
  // 200 x 80, 20 px in from the upper right corner; a label stretched over it with a margin.
  auto& corner = Place("Corner", {1, 1}, {200, 80}, {-20, -20});
  corner.AddComponent<engine::Image>("ui/corner.svg");
  auto& caption = runtime.CreateObject("Caption", &corner);
  caption.AddComponent<engine::RectTransform>().Stretch(10.0f);
  caption.AddComponent<engine::Text>("Score");

  runtime.RunFrames(1);
  // The offset runs from the anchored corner: x is 1280 - 20 - 200 = 1060 and y is 720 - 20 - 80 =
  // 620.
  ExpectRect(screen.Find("ui/corner.svg")->rect, {1060, 620, 200, 80}, "reference size");
  ExpectRect(screen.Find("Score")->rect, {1070, 630, 180, 60}, "reference size");

  screen.screen = {2560, 1440};
  runtime.RunFrames(1);
  ExpectRect(screen.Find("ui/corner.svg")->rect, {2120, 1240, 400, 160}, "twice the size");
  EXPECT_FLOAT_EQ(screen.Find("Score")->font_pixels, 64.0f);
}

// Sort order decides between canvases. Within one, a parent is drawn before its children, siblings
// in the order they were created, and the components of one object in the order they were added.
TEST_F(CanvasLayout, DrawsInHierarchyOrderOnlyWhatIsActive) {
  auto& back = Place("Back", {0.5f, 0.5f}, {100, 100});
  back.AddComponent<engine::Image>("back.svg");
  auto& hidden = Place("Hidden", {0.5f, 0.5f}, {100, 100}, {}, &back);
  hidden.AddComponent<engine::Image>("hidden.svg");
  hidden.SetActive(false);
  auto& child = Place("Child", {0.5f, 0.5f}, {10, 10}, {}, &back);
  child.AddComponent<engine::Image>("child.svg");
  child.AddComponent<engine::Text>("child text");
  Place("Front", {0.5f, 0.5f}, {100, 100}).AddComponent<engine::Image>("front.svg");

  auto& overlay_root = runtime.CreateObject("Overlay");
  overlay_root.AddComponent<engine::Canvas>().sort_order = 5;
  overlay_root.AddComponent<engine::Image>("overlay.svg");
  auto& under_root = runtime.CreateObject("Under");
  under_root.AddComponent<engine::Canvas>().sort_order = -1;
  under_root.AddComponent<engine::Image>("under.svg");

  runtime.RunFrames(1);
  EXPECT_EQ(screen.Order(), (Order{"under.svg", "back.svg", "child.svg", "child text", "front.svg",
                                   "overlay.svg"}));
  root.SetActive(false);
  runtime.RunFrames(1);
  EXPECT_EQ(screen.Order(), (Order{"under.svg", "overlay.svg"}));
}

TEST_F(CanvasLayout, ImagesKeepTheirProportionsWhenAsked) {
  screen.aspects["wide.svg"] = 2.0f;
  auto& image = Place("Wide", {0.5f, 0.5f}, {100, 100}).AddComponent<engine::Image>("wide.svg");
  runtime.RunFrames(1);
  ExpectRect(screen.Find("wide.svg")->rect, {590, 310, 100, 100}, "stretched");
  // An aspect of 2 in a 100 x 100 box keeps the width and halves the height, centred, so y moves
  // from 310 to 335.
  image.preserve_aspect = true;
  runtime.RunFrames(1);
  ExpectRect(screen.Find("wide.svg")->rect, {590, 335, 100, 50}, "kept");

  image.picture.clear();
  image.color = {1, 0, 0, 1};
  runtime.RunFrames(1);
  ASSERT_EQ(screen.calls.size(), 1u);
  EXPECT_EQ(screen.calls[0].kind, "rect") << "no picture: a plain rectangle of its colour";
}

TEST_F(CanvasLayout, AWorldCanvasFollowsItsObjectsThroughTheProjection) {
  auto& world_root = runtime.CreateObject("Dmg_Text_Generator");
  auto& world_canvas = world_root.AddComponent<engine::Canvas>();
  world_canvas.mode = engine::CanvasMode::kWorld;
  // The projection puts the world's origin at the screen centre with 50 pixels to a unit; the
  // second function returns the same density, which sizes need.
  world_canvas.world = {[](Vec2 w) {
                          return Vec2{640 + w.x * 50, 360 + w.y * 50};
                        },
                        [] { return 50.0f; }};
  auto& number = runtime.CreateObject("Number", &world_root);
  // Forty units of the label make one world unit: 160 x 40 becomes 4 x 1 in the world, so 200 x 50
  // pixels, and the font 40 / 40 x 50 = 50.
  number.set_local_scale({1.0f / 40, 1.0f / 40});
  number.AddComponent<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{160, 40});
  number.AddComponent<engine::Text>("17", 40.0f);
  number.set_position({2, 1});

  runtime.RunFrames(1);
  const auto* drawn = screen.Find("17");
  ASSERT_NE(drawn, nullptr);
  ExpectRect(drawn->rect, {740 - 100, 410 - 25, 200, 50}, "centred on the world point");
  EXPECT_FLOAT_EQ(drawn->font_pixels, 50.0f);
}

TEST_F(CanvasLayout, AWorldCanvasCanKeepEachObjectWithWhatItHoldsOnTheScreen) {
  auto& world_root = runtime.CreateObject("Numbers");
  auto& world_canvas = world_root.AddComponent<engine::Canvas>();
  world_canvas.mode = engine::CanvasMode::kWorld;
  world_canvas.keep_on_screen = true;
  world_canvas.world = {[](Vec2 w) {
                          return Vec2{640 + w.x * 50, 360 + w.y * 50};
                        },
                        [] { return 50.0f; }};
  struct Case {
    Vec2 at;
    PixelRect expected;
  };
  // A 200 x 50 box: beyond the right edge, below the bottom, and well inside.
  for (Case c : {Case{{13, 0}, {1080, 335, 200, 50}}, Case{{-20, -9}, {0, 0, 200, 50}},
                 Case{{2, 1}, {640, 385, 200, 50}}}) {
    // At x = 13 the middle projects to 1290, so the box would span 1190 to 1390 and is moved back
    // by 110 to end at 1280. At (-20, -9) both axes are pushed up to 0, and at (2, 1) nothing
    // moves.
    auto& number = runtime.CreateObject("Number", &world_root);
    number.set_local_scale({1.0f / 40, 1.0f / 40});
    number.AddComponent<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{160, 40});
    number.AddComponent<engine::Text>("17", 40.0f);
    auto& mark = runtime.CreateObject("Mark", &number);
    mark.AddComponent<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{40, 40});
    mark.AddComponent<engine::Image>("mark.svg");
    mark.set_local_position({60, 0});  // 1.5 units right of the number's middle
    number.set_position(c.at);
    runtime.RunFrames(1);
    std::string where = std::to_string(c.at.x) + "," + std::to_string(c.at.y);
    ExpectRect(screen.Find("17")->rect, c.expected, where);
    ExpectRect(screen.Find("mark.svg")->rect, {c.expected.x + 100 + 75 - 25, c.expected.y, 50, 50},
               where + ": moved with it");
    // Find returns the first match, so this number has to be gone before the next case draws the
    // same text.
    runtime.Remove(number);
    runtime.RunFrames(1);
  }
}

TEST_F(CanvasLayout, AnOutlinedLabelDrawsItsRimUnderItself) {
  auto& label_object = Place("Label", {0.5f, 0.5f}, {200, 50});
  auto& label = label_object.AddComponent<engine::Text>("42", 30.0f, engine::Color{1, 0, 0, 1});
  label.outline = {0, 0, 0, 1};
  label.outline_width = 2.0f;
  runtime.RunFrames(1);
  // Eight copies in the outline colour, then the text: later calls cover earlier ones, so the text
  // must come last.
  ASSERT_EQ(screen.calls.size(), 9u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(screen.calls[i].color, (engine::Color{0, 0, 0, 1}));
    float moved = std::hypot(screen.calls[i].rect.x - 540, screen.calls[i].rect.y - 335);
    EXPECT_NEAR(moved, 2.0f, 1e-3f) << "two reference pixels round";
  }
  EXPECT_EQ(screen.calls[8].color, (engine::Color{1, 0, 0, 1})) << "the text itself on top";
  ExpectRect(screen.calls[8].rect, {540, 335, 200, 50}, "in its place");
}

// Two frames run but one message is expected: the canvas must not log again on each frame.
TEST(CanvasWithoutUi, LogsOnceAndShowsNothing) {
  engine::log::Capture log;
  engine::Runtime runtime;
  runtime.CreateObject("Canvas").AddComponent<engine::Canvas>();
  runtime.RunFrames(2);
  EXPECT_EQ(log.Count("no UiSystem"), 1);
}

}  // namespace
