#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/graphics/HeadlessScene.h"

namespace {

using engine::Color;
using engine::DrawContext;
using engine::PixelRect;
using engine::Rgba8;
using engine::TextAlign;
using engine::Vec2;
using graphics_test::ColorNear;
using graphics_test::HeadlessScene;

// A layer that runs whatever the test gives it.
class Layer : public engine::ScreenLayer {
 public:
  explicit Layer(std::function<void(DrawContext&)> draw) : draw_(std::move(draw)) {}
  void DrawScreen(DrawContext& context) override { draw_(context); }

 private:
  std::function<void(DrawContext&)> draw_;
};

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class ScreenLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(scene.graphics, nullptr);
    engine::Camera& camera = scene.AddCamera({0.0f, 0.0f}, 5.0f);
    camera.background = {0.0f, 0.0f, 1.0f, 1.0f};
  }
  HeadlessScene scene;
};

TEST_F(ScreenLayers, DrawOverTheWorldInOrderWithTheOriginLowerLeft) {
  std::vector<std::string> journal;
  Layer late([&](DrawContext& screen) {
    journal.push_back("late");
    screen.FillRect({0.0f, 0.0f, 20.0f, 10.0f}, kGreen);
  });
  Layer early([&](DrawContext& screen) {
    journal.push_back("early");
    EXPECT_EQ(screen.size(), (Vec2{320.0f, 180.0f}));
    screen.FillRect({0.0f, 0.0f, 40.0f, 10.0f}, kRed);
  });
  scene.graphics->AddScreenLayer(late, 1);
  scene.graphics->AddScreenLayer(early, 0);
  scene.DrawFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "late"}));
  EXPECT_TRUE(ColorNear(scene.Pixel(5, 5), {0, 255, 0, 255}));
  EXPECT_TRUE(ColorNear(scene.Pixel(30, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(scene.Pixel(30, 175), {0, 0, 255, 255}));

  scene.graphics->RemoveScreenLayer(late);
  scene.DrawFrame();
  EXPECT_EQ(journal.back(), "early");
  EXPECT_TRUE(ColorNear(scene.Pixel(5, 5), {255, 0, 0, 255}));
}

TEST_F(ScreenLayers, LayersAddedOrRemovedWhileDrawingTakeEffectNextFrame) {
  std::vector<std::string> journal;
  Layer added([&](DrawContext&) { journal.push_back("added"); });
  Layer doomed([&](DrawContext&) { journal.push_back("doomed"); });
  Layer adder([&](DrawContext&) {
    journal.push_back("adder");
    if (journal.size() == 1) {
      scene.graphics->AddScreenLayer(added, -5);
      scene.graphics->RemoveScreenLayer(doomed);
    }
  });
  scene.graphics->AddScreenLayer(adder);
  scene.graphics->AddScreenLayer(doomed);
  scene.runtime->RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"adder", "added", "adder"}));
}

TEST_F(ScreenLayers, PicturesStretchToTheirRectangleAndTurnAboutItsCentre) {
  scene.pictures.WriteSolid("bar.svg", "#ffffff", 40, 10);
  EXPECT_FLOAT_EQ(scene.graphics->screen().PictureAspect("bar.svg"), 4.0f);
  Layer layer([&](DrawContext& screen) {
    screen.DrawPicture("bar.svg", {100.0f, 50.0f, 80.0f, 20.0f}, kGreen, 90.0f);
  });
  scene.graphics->AddScreenLayer(layer);
  scene.DrawFrame();
  // Centre (140, 60); turned upright it covers x 130..150 and y 20..100.
  EXPECT_TRUE(ColorNear(scene.Pixel(140, 95), {0, 255, 0, 255}));
  EXPECT_TRUE(ColorNear(scene.Pixel(140, 25), {0, 255, 0, 255}));
  EXPECT_TRUE(ColorNear(scene.Pixel(170, 60), {0, 0, 255, 255}));
}

TEST_F(ScreenLayers, TextDrawsInItsBoxAndMeasures) {
  if (!scene.graphics->text().has_font()) GTEST_SKIP() << "no DejaVu font on this machine";
  Vec2 size = scene.graphics->screen().MeasureText("WWWW", 20.0f);
  EXPECT_GT(size.x, 40.0f);
  EXPECT_NEAR(size.y, 20.0f * 1.17f, 3.0f);
  EXPECT_LT(scene.graphics->screen().MeasureText("i", 20.0f).x, size.x);
  EXPECT_GT(scene.graphics->screen().MeasureText("Wave\n3", 20.0f).y, size.y * 1.8f);

  PixelRect box{200.0f, 20.0f, 100.0f, 40.0f};
  Layer layer([&](DrawContext& screen) {
    screen.DrawText("WWWW", box, 20.0f, TextAlign::kRight, {1.0f, 1.0f, 0.0f, 1.0f});
  });
  scene.graphics->AddScreenLayer(layer);
  scene.DrawFrame();
  int yellow_right = 0;
  int yellow_left = 0;
  for (int y = 20; y < 60; ++y) {
    for (int x = 200; x < 300; ++x) {
      Rgba8 pixel = scene.Pixel(x, y);
      bool yellow = pixel.r > 200 && pixel.g > 200 && pixel.b < 60;
      (x >= 300 - size.x ? yellow_right : yellow_left) += yellow ? 1 : 0;
    }
  }
  EXPECT_GT(yellow_right, 100);  // glyphs, right-aligned, in the tint's colour
  EXPECT_EQ(yellow_left, 0);
  EXPECT_TRUE(ColorNear(scene.Pixel(250, 100), {0, 0, 255, 255}));
}

TEST_F(ScreenLayers, RenderedStringsAreCachedSoRepeatingLabelsRenderOnce) {
  engine::TextRenderer& text = scene.graphics->text();
  if (!text.has_font()) GTEST_SKIP() << "no DejaVu font on this machine";
  std::string label;
  for (int round = 0; round < 3; ++round) {
    for (int value = 0; value < 30; ++value) {
      label = fmt::format("Score {}", value);
      text.Render(label, 24.0f);
      text.Render(label, 23.0f);  // same font bucket: the same rendering, drawn smaller
    }
  }
  EXPECT_EQ(text.render_count(), 30u);
  // More distinct strings than the cache holds: the least recently used ones are rendered again.
  for (size_t i = 0; i < engine::TextRenderer::kCapacity + 1; ++i)
    text.Render(fmt::format("n{}", i), 24.0f);
  unsigned long long before = text.render_count();
  text.Render(fmt::format("n{}", engine::TextRenderer::kCapacity), 24.0f);
  EXPECT_EQ(text.render_count(), before);
  text.Render("n0", 24.0f);
  EXPECT_EQ(text.render_count(), before + 1);
}

TEST_F(ScreenLayers, RenderedStringsAreBoundedByTheirPixelsButNeverWithinADraw) {
  engine::TextRenderer& text = scene.graphics->text();
  if (!text.has_font()) GTEST_SKIP() << "no DejaVu font on this machine";
  // Long lines in a large font: far fewer than the count cap fill the pixel budget.
  auto line = [](int i) { return fmt::format("Paragraph {} of a long and wordy story told", i); };
  constexpr int kLines = 40;
  size_t largest = 0;
  for (int i = 0; i < kLines; ++i) {  // a draw for each line
    text.Render(line(i), 64.0f);
    text.DrawEnded();
    largest = std::max(largest, text.bytes());
  }
  EXPECT_LE(largest, engine::TextRenderer::kByteBudget);
  EXPECT_GT(largest, engine::TextRenderer::kByteBudget / 2);
  unsigned long long before = text.render_count();
  text.Render(line(kLines - 1), 64.0f);  // the newest stays
  EXPECT_EQ(text.render_count(), before);
  text.Render(line(0), 64.0f);  // the oldest went for the pixels, not the count
  EXPECT_EQ(text.render_count(), before + 1);
  text.DrawEnded();

  // One draw of them all is over the budget, and keeps them: the next draws render nothing.
  for (int i = 0; i < kLines; ++i) text.Render(line(i), 64.0f);
  text.DrawEnded();
  EXPECT_GT(text.bytes(), engine::TextRenderer::kByteBudget);
  before = text.render_count();
  for (int i = 0; i < kLines; ++i) EXPECT_NE(text.Render(line(i), 64.0f).texture, nullptr);
  text.DrawEnded();
  EXPECT_EQ(text.render_count(), before);
  // A draw of a few lets the rest go.
  text.Render(line(0), 64.0f);
  text.DrawEnded();
  EXPECT_LE(text.bytes(), engine::TextRenderer::kByteBudget);
}

// A number that changes mostly keeps its label's size (the font's digits are all as wide): the
// string that leaves the cache gives its texture to the new one, refilled in place, which draws
// as a first rendering of it does.
TEST_F(ScreenLayers, ChangingNumbersRefillTexturesOfTheirSize) {
  engine::TextRenderer& text = scene.graphics->text();
  if (!text.has_font()) GTEST_SKIP() << "no DejaVu font on this machine";
  constexpr float kPixels = 40.0f;
  constexpr size_t kCapacity = engine::TextRenderer::kCapacity;
  auto label = [](size_t value) { return fmt::format("Gold {}", value); };
  for (size_t value = 1000; value < 1000 + kCapacity; ++value) text.Render(label(value), kPixels);
  unsigned long long made = text.textures_made();
  unsigned long long rendered = text.render_count();
  for (size_t value = 5000; value < 5000 + kCapacity; ++value) text.Render(label(value), kPixels);
  EXPECT_EQ(text.render_count(), rendered + kCapacity);
  EXPECT_LT(text.textures_made() - made, kCapacity / 4) << "most refilled in place";

  auto drawn = [&](HeadlessScene& where) {
    Layer layer([&](DrawContext& screen) {
      screen.DrawText(label(9123), {10.0f, 10.0f, 300.0f, 60.0f}, kPixels, TextAlign::kLeft,
                      {1.0f, 0.8f, 0.2f, 1.0f});
    });
    where.graphics->AddScreenLayer(layer);
    where.DrawFrame();
    where.graphics->RemoveScreenLayer(layer);
    std::vector<Rgba8> pixels;
    for (int y = 100; y < 170; ++y)
      for (int x = 0; x < 320; ++x) pixels.push_back(where.Pixel(x, y));
    return pixels;
  };
  HeadlessScene fresh;
  fresh.AddCamera({0.0f, 0.0f}, 5.0f).background = {0.0f, 0.0f, 1.0f, 1.0f};
  made = text.textures_made();
  std::vector<Rgba8> refilled = drawn(scene);
  EXPECT_EQ(text.textures_made(), made) << "the label took the texture of the one it pushed out";
  EXPECT_EQ(refilled, drawn(fresh));
}

int OpenFontFiles() {
  int open = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    open += !error && target.extension() == ".ttf";
  }
  return open;
}

// Every size of the font reads the one copy of the file read at the start.
TEST_F(ScreenLayers, TextAtManySizesKeepsNoFontFileOpen) {
  engine::TextRenderer& text = scene.graphics->text();
  if (!text.has_font()) GTEST_SKIP() << "no DejaVu font on this machine";
  int before = OpenFontFiles();
  for (float size : {9.0f, 14.0f, 20.0f, 30.0f, 44.0f, 70.0f, 120.0f})
    EXPECT_NE(text.Render("Continue", size).texture, nullptr) << size;
  EXPECT_EQ(OpenFontFiles(), before);
}

// A picture the interface draws larger each frame leaves behind a raster at every size it
// passed; those go once no draw has asked for them in a while, and the one in use stays.
TEST_F(ScreenLayers, RastersOfSizesNoLongerDrawnLeaveTheCache) {
  scene.pictures.WriteSolid("slide.svg", "#ff0000", 60, 40);
  float width = 60.0f;
  Layer growing([&](DrawContext& screen) {
    screen.DrawPicture("slide.svg", {10.0f, 10.0f, width, width * 2.0f / 3.0f}, kRed);
  });
  scene.graphics->AddScreenLayer(growing);
  engine::ResourceCache& cache = scene.runtime->resources();
  size_t before = cache.size();
  for (int frame = 0; frame < 30; ++frame, width += 6.0f) scene.DrawFrame();
  EXPECT_GT(cache.size(), before + 3) << "each size a raster of its own";
  for (unsigned long long frame = 0; frame <= engine::PictureLibrary::kIdleDraws + 60; ++frame)
    scene.DrawFrame();
  EXPECT_EQ(cache.size(), before + 1) << "only the size still drawn";
  EXPECT_TRUE(ColorNear(scene.Pixel(12, 180 - 12), {255, 0, 0, 255}));

  // A sprite holds its raster, so it stays however long it goes without a new one.
  scene.graphics->RemoveScreenLayer(growing);
  engine::Sprite& held = scene.AddSprite("slide.svg", {0.0f, 0.0f}, 2.0f);
  scene.DrawFrame();
  held.object().SetActive(false);
  for (unsigned long long frame = 0; frame <= engine::PictureLibrary::kIdleDraws + 60; ++frame)
    scene.DrawFrame();
  EXPECT_EQ(cache.size(), before + 1) << "the interface's size went, the sprite's stays";
}

TEST(Text, WithoutAnyFontLogsOnceAndDrawsNothing) {
  HeadlessScene scene(32, 32);
  ASSERT_NE(scene.window, nullptr);
  engine::log::Capture log;
  engine::TextRenderer text(scene.window->renderer(), {scene.pictures.path()});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(text.Render("hello", 16.0f).texture, nullptr);
    EXPECT_FLOAT_EQ(text.Measure("hello", 16.0f).x, 0.0f);
  }
  EXPECT_EQ(log.Count("no font found"), 1);
}

}  // namespace
