#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/graphics/TextRenderer.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::TextRenderer;

constexpr const char* kWholeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct CutFont : ::testing::Test {
  gatehold::testing::TempFolder folder;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);

  void SetUp() override {
    if (std::string(GATEHOLD_TEST_CUT_FONT).empty() || !fs::exists(kWholeFont))
      GTEST_SKIP() << "needs fonttools' pyftsubset and fonts-dejavu-core";
    fs::copy_file(GATEHOLD_TEST_CUT_FONT, folder.path() / "DejaVuSans-Bold.ttf");
  }
  ~CutFont() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  // Draws until the renderer has looked for the whole font again.
  static void DrawLong(TextRenderer& text) {
    for (int i = 0; i < TextRenderer::kWholeFontLookEvery; ++i) text.DrawEnded();
  }
};

// The web page's first download holds the font cut to the game's own characters; the whole one
// comes later beside it. A name with other characters is drawn again once it is there, and
// nothing else is.
TEST_F(CutFont, StringsItLacksAreDrawnAgainOnceTheWholeFontComes) {
  engine::log::Capture log;
  TextRenderer text(renderer, {folder.path().string()});
  const std::string name = "\xce\xa9mega";  // "Ωmega": Greek is not in the cut font
  float lacking_width = text.Render(name, 24.0f).width;
  text.Render("Score", 24.0f);
  DrawLong(text);
  EXPECT_FALSE(text.whole_font_open());
  EXPECT_EQ(text.render_count(), 2u);

  fs::copy_file(kWholeFont, folder.path() / "DejaVuSans-Bold.whole.ttf");
  text.Render(name, 24.0f);
  EXPECT_EQ(text.render_count(), 2u) << "not looked for on every draw";
  DrawLong(text);
  EXPECT_TRUE(text.whole_font_open());
  EXPECT_EQ(log.Count("the whole font"), 1);
  TextRenderer::Line line = text.Render(name, 24.0f);
  EXPECT_EQ(text.render_count(), 3u) << "drawn again, in the whole font";
  EXPECT_NE(line.width, lacking_width);
  text.Render(name, 24.0f);
  text.Render("Score", 24.0f);
  text.Render("\xe4\xb8\xad", 24.0f);  // a character no DejaVu font has, drawn once as it can be
  text.Render("\xe4\xb8\xad", 24.0f);
  EXPECT_EQ(text.render_count(), 4u) << "each string in the cache is drawn once for good";

  // A fresh renderer finds the whole font at once, for the strings that need it.
  TextRenderer later(renderer, {folder.path().string()});
  EXPECT_NEAR(later.Render(name, 24.0f).width, line.width, 0.01f);
  EXPECT_TRUE(later.whole_font_open());
}

}  // namespace
