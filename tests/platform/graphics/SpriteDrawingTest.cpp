#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/ResourceCache.h"
#include "platform/graphics/HeadlessScene.h"
#include "platform/graphics/PictureBinding.h"
#include "platform/graphics/TurnedCopies.h"

namespace {

using engine::Rgba8;
using engine::Vec2;
using graphics_test::ColorNear;
using graphics_test::HeadlessScene;
using graphics_test::kOpaqueBlack;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kMagenta{255, 0, 255, 255};

// A camera at the origin showing 5 units above and below in 320 x 180: 18 pixels per unit, the
// origin at pixel (160, 90).
class SpriteDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(scene.graphics, nullptr);
    scene.pictures.WriteSolid("red.svg", "#ff0000");
    scene.pictures.WriteSolid("green.svg", "#00ff00");
    scene.pictures.WriteSolid("white.svg", "#ffffff");
    scene.pictures.WriteSolid("wide_white.svg", "#ffffff", 64, 32);
    camera = &scene.AddCamera({0.0f, 0.0f}, 5.0f);
    camera->background = {0.0f, 0.0f, 1.0f, 1.0f};
  }

  HeadlessScene scene;
  engine::Camera* camera = nullptr;
};

TEST_F(SpriteDrawing, SpriteShowsWhereTheCameraMapsItAndBackgroundElsewhere) {
  scene.AddSprite("red.svg", {2.0f, 1.0f}, 1.0f);
  scene.DrawFrame();

  Vec2 centre = camera->WorldToScreen({2.0f, 1.0f});
  EXPECT_EQ(centre, (Vec2{196.0f, 108.0f}));
  EXPECT_TRUE(ColorNear(scene.Pixel(196, 108), kRed));
  // Just inside and just outside the sprite's 18 x 18 pixels.
  EXPECT_TRUE(ColorNear(scene.Pixel(188, 100), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(203, 115), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(185, 108), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(196, 120), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(10, 10), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kBlue));
}

TEST_F(SpriteDrawing, CameraPositionMovesTheView) {
  scene.AddSprite("red.svg", {2.0f, 1.0f}, 1.0f);
  camera->object().set_position({2.0f, 1.0f});
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(196, 108), kBlue));
}

TEST_F(SpriteDrawing, OrderBySortingLayerThenOrderThenMaking) {
  struct Case {
    int red_layer, red_order, green_layer, green_order;
    Rgba8 on_top;
  };
  const Case cases[] = {
      {0, 0, 0, 0, kGreen},   // same keys: the one made later draws later
      {1, 0, 0, 0, kRed},     // layer beats making order
      {0, 5, 0, 1, kRed},     // order within a layer
      {-1, 9, 0, -9, kGreen}  // layer beats order
  };
  scene.runtime.reset();  // one runtime at a time
  for (const Case& c : cases) {
    HeadlessScene fresh;
    fresh.pictures.WriteSolid("red.svg", "#ff0000");
    fresh.pictures.WriteSolid("green.svg", "#00ff00");
    fresh.AddCamera({0.0f, 0.0f}, 5.0f);
    engine::Sprite& red = fresh.AddSprite("red.svg", {0.0f, 0.0f}, 2.0f);
    engine::Sprite& green = fresh.AddSprite("green.svg", {0.0f, 0.0f}, 2.0f);
    red.sorting_layer = c.red_layer;
    red.order = c.red_order;
    green.sorting_layer = c.green_layer;
    green.order = c.green_order;
    fresh.DrawFrame();
    EXPECT_TRUE(ColorNear(fresh.Pixel(160, 90), c.on_top))
        << "red " << c.red_layer << "/" << c.red_order << ", green " << c.green_layer << "/"
        << c.green_order;
  }
}

TEST_F(SpriteDrawing, ChangingOrderBetweenFramesResorts) {
  engine::Sprite& red = scene.AddSprite("red.svg", {0.0f, 0.0f}, 2.0f);
  scene.AddSprite("green.svg", {0.0f, 0.0f}, 2.0f);
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kGreen));
  red.order = 1;
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kRed));
}

TEST_F(SpriteDrawing, HiddenInactiveRemovedAndCulledSpritesDoNotDraw) {
  engine::Sprite& hidden = scene.AddSprite("red.svg", {-6.0f, 0.0f}, 1.0f);
  hidden.visible = false;
  engine::Sprite& inactive = scene.AddSprite("red.svg", {-3.0f, 0.0f}, 1.0f);
  inactive.object().SetActive(false);
  engine::Sprite& removed = scene.AddSprite("red.svg", {0.0f, 0.0f}, 1.0f);
  scene.runtime->Remove(removed.object());
  engine::Sprite& other_layer = scene.AddSprite("red.svg", {3.0f, 0.0f}, 1.0f);
  other_layer.layer = 3;
  camera->culling_mask = ~(1u << 3);
  engine::Sprite& seen = scene.AddSprite("red.svg", {6.0f, 0.0f}, 1.0f);
  seen.layer = 4;
  scene.DrawFrame();
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 108, 90), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 54, 90), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 54, 90), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 108, 90), kRed));
  EXPECT_EQ(scene.graphics->sprite_count(), 4u);
}

TEST_F(SpriteDrawing, PivotRotationAndFlipTurnAboutTheObjectsPosition) {
  // A 2 x 1 sprite pivoted on its left middle, turned a quarter counter-clockwise, points up.
  engine::Sprite& arm = scene.AddSprite("wide_white.svg", {0.0f, 0.0f}, 2.0f);
  arm.pivot = {0.0f, 0.5f};
  arm.color = {1.0f, 0.0f, 0.0f, 1.0f};
  arm.object().set_rotation(90.0f);
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 27), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 - 9), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 27, 90), kBlue));

  // Flipped in x instead, it mirrors about the pivot and points left.
  arm.object().set_rotation(0.0f);
  arm.flip_x = true;
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 27, 90), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 27, 90), kBlue));

  // A negative scale mirrors the same way; both together cancel out.
  arm.object().set_local_scale({-1.0f, 1.0f});
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 27, 90), kRed));
}

// The software path copies only a picture's visible part, and its solid middle apart from the
// blended rim: the frame must come out as one blended copy of the whole would draw it (which a
// tint of 254/255 asks for), plain, turned and mirrored.
TEST_F(SpriteDrawing, PartsCopiedApartDrawWhatTheWholeWould) {
  scene.pictures.Write(
      "framed.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
      R"(<rect x="8" y="8" width="48" height="48" fill="#ffffff" fill-opacity="0.5"/>)"
      R"(<rect x="16" y="16" width="32" height="32" fill="#ff0000"/></svg>)");
  engine::Sprite& framed = scene.AddSprite("framed.svg", {0.0f, 0.0f}, 8.0f);
  auto frame = [&] {
    scene.DrawFrame();
    std::vector<Rgba8> pixels;
    for (int y = 10; y < 170; y += 2)
      for (int x = 80; x < 240; x += 2) pixels.push_back(scene.Pixel(x, y));
    return pixels;
  };
  struct Pose {
    float degrees;
    bool flip_x;
  } poses[] = {{0.0f, false},  {30.0f, false}, {0.0f, true},    {-75.0f, true},
               {90.0f, false}, {180.0f, true}, {-137.0f, false}};
  for (const Pose& pose : poses) {
    framed.object().set_rotation(pose.degrees);
    framed.flip_x = pose.flip_x;
    framed.color = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Rgba8> in_parts = frame();
    framed.color = {1.0f, 1.0f, 1.0f, 254.0f / 255.0f};
    std::vector<Rgba8> whole = frame();
    ASSERT_EQ(in_parts.size(), whole.size());
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += !ColorNear(in_parts[i], whole[i], 3);
    EXPECT_EQ(differing, 0) << pose.degrees << " degrees, flipped " << pose.flip_x;
    EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kRed));
  }
}

// A new scene's first frame shows as soon as it can; its hidden sprites are prepared in the
// draws after it, so that showing one later waits for no rasteriser.
TEST_F(SpriteDrawing, HiddenSpritesOfANewSceneArePreparedAfterItsFirstDraw) {
  engine::PictureLibrary& pictures = scene.graphics->pictures();
  scene.AddSprite("red.svg", {0.0f, 0.0f}, 1.0f);
  engine::Sprite& hidden = scene.AddSprite("green.svg", {2.0f, 0.0f}, 2.0f);
  hidden.object().SetActive(false);
  scene.graphics->SceneUnloaded();  // as loading a scene does
  unsigned long long before = pictures.rasterisations();
  scene.DrawFrame();
  EXPECT_EQ(pictures.rasterisations(), before + 1) << "only what the frame shows";
  scene.DrawFrame();
  EXPECT_EQ(pictures.rasterisations(), before + 2) << "the hidden one, prepared";
  hidden.object().SetActive(true);
  scene.DrawFrame();
  EXPECT_EQ(pictures.rasterisations(), before + 2) << "shown without waiting";
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 36, 90), kGreen));
}

TEST_F(SpriteDrawing, StandingPivotAndHeightFromAspect) {
  // The 64 x 32 picture at width 2 is 1 unit high; its feet stand on the object's position.
  engine::Sprite& wide = scene.AddSprite("wide_white.svg", {0.0f, 0.0f}, 2.0f);
  wide.pivot = {0.5f, 0.0f};
  scene.DrawFrame();
  EXPECT_EQ(wide.size(), (Vec2{2.0f, 1.0f}));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 3), kWhite));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 15), kWhite));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 21), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 - 3), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 15, 90 + 9), kWhite));

  // An explicit height stretches it.
  wide.height = 2.0f;
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 30), kWhite));
}

TEST_F(SpriteDrawing, TintAndAlphaBlendOverTheBackground) {
  engine::Sprite& sprite = scene.AddSprite("white.svg", {0.0f, 0.0f}, 2.0f);
  sprite.color = {1.0f, 0.0f, 0.0f, 0.5f};
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), Rgba8{128, 0, 127, 255}, 3));
}

TEST_F(SpriteDrawing, ViewportsSplitTheScreenAndClipWhatIsOutside) {
  camera->viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  engine::Camera& right = scene.AddCamera({0.0f, 0.0f}, 5.0f);
  right.viewport = {0.5f, 0.0f, 0.75f, 1.0f};  // runs off the right edge: clipped to half
  right.background = {0.0f, 1.0f, 0.0f, 1.0f};
  right.depth = 1;
  // Big enough to spill across both halves if a camera did not clip to its viewport.
  scene.AddSprite("red.svg", {0.0f, 0.0f}, 3.0f);
  scene.DrawFrame();

  EXPECT_FLOAT_EQ(camera->aspect(), 160.0f / 180.0f);
  EXPECT_FLOAT_EQ(right.aspect(), 160.0f / 180.0f);
  // Each half shows the sprite at its own centre, background beside it.
  EXPECT_TRUE(ColorNear(scene.Pixel(80, 90), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(240, 90), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(10, 90), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(155, 150), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(165, 150), kGreen));
  EXPECT_TRUE(ColorNear(scene.Pixel(315, 90), kGreen));
}

TEST_F(SpriteDrawing, DeeperCameraDrawsOverAndCamerasThatDoNotClearShowWhatIsBelow) {
  engine::Camera& overlay = scene.AddCamera({0.0f, 0.0f}, 5.0f);
  overlay.depth = -1;  // drawn first, so the main camera covers it
  overlay.background = {0.0f, 1.0f, 0.0f, 1.0f};
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(10, 10), kBlue));

  overlay.depth = 1;
  overlay.clears = false;
  overlay.culling_mask = 0;
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(10, 10), kBlue));
  overlay.clears = true;
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(10, 10), kGreen));
}

TEST_F(SpriteDrawing, MissingPictureLogsOnceAndDrawsThePlaceholder) {
  engine::log::Capture log;
  scene.AddSprite("nowhere/ghost.svg", {0.0f, 0.0f}, 4.0f);
  scene.AddSprite("nowhere/ghost.svg", {-4.0f, 0.0f}, 1.0f);
  scene.pictures.Write("broken.svg", "this is not a picture");
  scene.AddSprite("broken.svg", {4.0f, 0.0f}, 1.0f);
  // Drawn as asked, a needle this thin would be a raster of gigabytes.
  scene.pictures.Write("needle.svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="900000000">)"
                       R"(<rect width="1" height="900000000" fill="#ff0000"/></svg>)");
  scene.AddSprite("needle.svg", {4.0f, 2.0f}, 1.0f);
  scene.runtime->RunFrames(3);

  EXPECT_EQ(log.Count("nowhere/ghost.svg"), 1);
  EXPECT_EQ(log.Count("broken.svg"), 1);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "needle.svg declares a size of 1 x"));
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "ghost.svg"));
  // The 72 x 72 pixel placeholder: magenta checks somewhere, never the background.
  int magenta = 0;
  for (int y = 56; y < 124; y += 4) {
    for (int x = 126; x < 194; x += 4) {
      Rgba8 pixel = scene.Pixel(x, y);
      EXPECT_FALSE(ColorNear(pixel, kBlue, 40)) << x << "," << y;
      if (ColorNear(pixel, kMagenta, 40)) ++magenta;
    }
  }
  EXPECT_GT(magenta, 50);
  EXPECT_FLOAT_EQ(scene.graphics->screen().PictureAspect("nowhere/ghost.svg"), 1.0f);
}

// The software renderer copies a picture fastest at its raster's own size, so rasters are made
// at the size drawn and kept while the sprite stays within a few percent of it.
TEST_F(SpriteDrawing, RastersAreMadeAtTheDrawnSizeKeptNearItAndReleasedWhenUnused) {
  engine::Sprite& growing = scene.AddSprite("red.svg", {0.0f, 0.0f}, 1.0f);
  scene.AddSprite("red.svg", {3.0f, 0.0f}, 1.0f);  // the same size: shares the raster
  scene.DrawFrame();
  size_t cached = scene.runtime->resources().size();
  for (int frame = 0; frame < 3; ++frame) {
    growing.width += 0.01f;  // 18 pixels growing by 3%: still drawn with its raster
    scene.DrawFrame();
  }
  EXPECT_EQ(scene.runtime->resources().size(), cached);

  growing.width = 4.0f;  // 72 pixels: a raster of its own
  scene.DrawFrame();
  EXPECT_EQ(scene.runtime->resources().size(), cached + 1);
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 35, 90), kRed));
  EXPECT_FALSE(ColorNear(scene.Pixel(160 + 37, 90), kRed)) << "drawn at 72 pixels";

  // The small raster is still in use by the other sprite; the big one goes with its sprite.
  EXPECT_EQ(scene.runtime->ReleaseUnreferencedResources(), 0);
  scene.runtime->Remove(growing.object());
  scene.DrawFrame();
  EXPECT_EQ(scene.runtime->ReleaseUnreferencedResources(), 1);
}

// A plain picture may be rasterised small and stretched: however big it is drawn, it fills its
// whole rectangle and no raster larger than the cap is made for it.
TEST_F(SpriteDrawing, CappedRasterIsStretchedOverTheDrawnSize) {
  engine::Sprite& plain = scene.AddSprite("red.svg", {0.0f, 0.0f}, 8.0f);  // 144 pixels
  plain.max_raster_pixels = 16;
  scene.DrawFrame();
  engine::PictureLibrary& pictures = scene.graphics->pictures();
  unsigned long long made = pictures.rasterisations();
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 71, 90), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 71, 90 + 71), kRed));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 74, 90), kBlue));

  plain.width = 9.0f;  // another big size: the same small raster, stretched again
  scene.DrawFrame();
  EXPECT_EQ(pictures.rasterisations(), made);
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 79, 90), kRed));
  EXPECT_NE(pictures.Raster("red.svg", 16), nullptr);
  EXPECT_EQ(pictures.rasterisations(), made) << "the 16-pixel raster was the one in use";
}

// The pixels of the frame within `box` (x, y, width, height), row by row.
std::vector<Rgba8> PixelsIn(const HeadlessScene& scene, int x, int y, int width, int height) {
  std::vector<Rgba8> pixels;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) pixels.push_back(scene.Pixel(column, row));
  return pixels;
}

// An arm turned through more angles than its picture keeps copies of, squashed anew each frame,
// then posed as at the start: its copies made again in the places (and textures) of others draw
// exactly what a first drawing of that pose does.
TEST_F(SpriteDrawing, CopiesMadeAgainInTheirOldPlacesDrawAsFreshOnes) {
  const std::string kArm =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
      R"(<rect width="64" height="32" fill="#ffffff"/><circle cx="48" cy="16" r="10" )"
      R"(fill="#ff0000"/></svg>)";
  scene.pictures.Write("arm.svg", kArm);
  auto pose = [](engine::Sprite& sprite, float degrees, float squash) {
    sprite.object().set_rotation(degrees);
    sprite.object().set_local_scale({1.0f, squash});
    sprite.flip_x = degrees > 30.0f;
  };
  auto first_sight = [&](float degrees, float squash) {
    HeadlessScene fresh;
    fresh.pictures.Write("arm.svg", kArm);
    fresh.AddCamera({0.0f, 0.0f}, 5.0f).background = camera->background;
    engine::Sprite& arm = fresh.AddSprite("arm.svg", {0.0f, 0.0f}, 4.0f);
    pose(arm, degrees, squash);
    fresh.DrawFrame();
    return PixelsIn(fresh, 80, 10, 160, 160);
  };
  engine::Sprite& arm = scene.AddSprite("arm.svg", {0.0f, 0.0f}, 4.0f);
  constexpr int kAngles = static_cast<int>(engine::TurnedCopies::kKept) + 20;
  for (int angle = 0; angle < kAngles; ++angle) {
    pose(arm, static_cast<float>(angle), 1.0f + 0.01f * static_cast<float>(angle % 3));
    scene.DrawFrame();
  }
  for (float squash : {1.0f, 0.8f, 1.0f}) {
    pose(arm, 3.0f, squash);  // long out of the kept copies
    scene.DrawFrame();
    EXPECT_EQ(PixelsIn(scene, 80, 10, 160, 160), first_sight(3.0f, squash)) << squash;
  }
}

// A sprite that goes back and forth between two pictures (a walk and an attack) keeps both: the
// one it is away from is not released and made again, however long it stays away; a third
// picture lets the older go.
TEST_F(SpriteDrawing, ASpriteKeepsThePictureItDrewBefore) {
  engine::Sprite& walker = scene.AddSprite("red.svg", {0.0f, 0.0f}, 2.0f);
  engine::PictureLibrary& pictures = scene.graphics->pictures();
  auto away = [&](const char* picture) {
    walker.picture = picture;
    for (unsigned long long frame = 0; frame <= engine::PictureLibrary::kIdleDraws + 60; ++frame)
      scene.DrawFrame();
  };
  scene.DrawFrame();
  away("green.svg");
  unsigned long long made = pictures.rasterisations();
  away("red.svg");
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kRed));
  away("green.svg");
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kGreen));
  EXPECT_EQ(pictures.rasterisations(), made);
  away("white.svg");
  away("red.svg");
  EXPECT_EQ(pictures.rasterisations(), made + 2) << "white made, and red again after white";
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90), kRed));
}

// Asks `raster` (which says whether what it gave is still coarse) until the raster is whole, for
// a few seconds at most.
template <typename Ask>
auto WholeRaster(Ask raster) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool coarse = true;
  auto given = raster(&coarse);
  while (coarse && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    given = raster(&coarse);
  }
  return given;
}

// Until the first frame is shown a large picture comes as a coarse raster, and is asked for again
// after it; small ones are made as they are. (The software renderer of the tests never starts so
// on its own, since it draws rasters at their own size.)
TEST_F(SpriteDrawing, QuickStartGivesLargePicturesCoarseUntilTheFirstFrameIsShown) {
  engine::PictureLibrary& pictures = scene.graphics->pictures();
  EXPECT_FALSE(pictures.quick_start()) << "not for the software renderer";
  pictures.set_quick_start(true);
  bool provisional = false;
  auto coarse = pictures.Raster("wide_white.svg", 1792, &provisional);
  ASSERT_NE(coarse, nullptr);
  EXPECT_TRUE(provisional);
  EXPECT_EQ(coarse->width(), 448);
  EXPECT_EQ(pictures.Raster("wide_white.svg", 1792, &provisional), coarse) << "made once";
  EXPECT_EQ(pictures.Raster("wide_white.svg", 3584)->width(), 512) << "a phone's screen";
  auto small = pictures.Raster("white.svg", 64, &provisional);
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(provisional);
  EXPECT_EQ(small->width(), 64);

  pictures.DrawEnded();
  EXPECT_FALSE(pictures.quick_start());
  // Made whole by a worker meanwhile; the coarse one is drawn until then.
  std::shared_ptr<engine::Texture> whole = WholeRaster(
      [&](bool* still_coarse) { return pictures.Raster("wide_white.svg", 1792, still_coarse); });
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->width(), 1792);
  EXPECT_EQ(pictures.Raster("wide_white.svg", 1792, &provisional), whole);
  EXPECT_EQ(pictures.Raster("white.svg", 64), small) << "a small raster is kept as it was";
}

// A widget's picture, bound once, follows the quick start as a sprite's does: coarse for the
// first frame, the raster itself once that frame is shown.
TEST_F(SpriteDrawing, ABoundInterfacePictureLeavesItsCoarseRasterAfterTheFirstFrame) {
  engine::PictureLibrary& pictures = scene.graphics->pictures();
  pictures.set_quick_start(true);
  engine::PictureBinding binding;
  binding.Bind(pictures, "wide_white.svg");
  engine::Texture* coarse = binding.BucketRaster(pictures, 1792.0f, 896.0f);
  ASSERT_NE(coarse, nullptr);
  EXPECT_EQ(coarse->width(), 448);
  pictures.DrawEnded();
  engine::Texture* whole = nullptr;
  WholeRaster([&](bool* still_coarse) {
    whole = binding.BucketRaster(pictures, 1792.0f, 896.0f);
    *still_coarse = whole && whole->width() != 1792;
    return whole;
  });
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->width(), 1792);
}

TEST_F(SpriteDrawing, DebugShapesDrawInWorldUnitsForOneFrame) {
  scene.graphics->debug_shapes().Rect({-2.0f, -2.0f}, {2.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  scene.graphics->debug_shapes().Line({2.0f, -4.0f}, {2.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  scene.graphics->debug_shapes().Circle({0.0f, 0.0f}, 3.0f, {0.0f, 1.0f, 0.0f, 1.0f});
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 36, 90 - 36), kWhite));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 36 + 15, 90 - 36 + 15), kWhite));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 36 + 20, 90 - 36), kBlue));
  EXPECT_TRUE(ColorNear(scene.Pixel(160 + 36, 90 + 36), kRed));
  // The circle's top runs along the boundary between two rows of pixels.
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 54), kGreen, 60) ||
              ColorNear(scene.Pixel(160, 90 + 53), kGreen, 60));
  EXPECT_TRUE(ColorNear(scene.Pixel(160, 90 + 50), kBlue));
  scene.DrawFrame();
  EXPECT_TRUE(ColorNear(scene.Pixel(160 - 36, 90 - 36), kBlue));
}

TEST_F(SpriteDrawing, SpritesWithoutGraphicsLogAndDoNothing) {
  engine::log::Capture log;
  scene.runtime.reset();  // one runtime at a time
  engine::Runtime bare;
  bare.CreateObject("Lonely").AddComponent<engine::Sprite>("red.svg");
  bare.CreateObject("Eye").AddComponent<engine::Camera>();
  bare.RunFrames(2);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Sprite on Lonely"));
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Camera on Eye"));
}

}  // namespace
