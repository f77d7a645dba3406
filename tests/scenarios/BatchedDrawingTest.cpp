#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/Game.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestLaunch.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define GATEHOLD_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define GATEHOLD_LEAK_CHECKS 1
#endif
#endif

namespace gatehold {
namespace {

// The GL driver keeps a little memory of its own to the end of the program (and unloads its
// module first, so no suppression can name it): what it allocates is not ours to report.
struct DriverAllocations {
#ifdef GATEHOLD_LEAK_CHECKS
  DriverAllocations() {
    __lsan_disable();
  }
  ~DriverAllocations() {
    __lsan_enable();
  }
#endif
};

namespace fs = std::filesystem;

enum class Renderer { kGl, kSoftware };

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // ARGB
  std::string renderer;
  unsigned long long draw_calls = 0;  // of the batched drawing, over both draws
  size_t sprites = 0;
};

// Ten seconds of a battle the bot plays (projectiles in the air, enemies walking and turning,
// damage numbers, the HUD), then one frame drawn and read back.
Picture DrawBattle(Renderer renderer, int width, int height, bool batched, const fs::path& file) {
  std::optional<DriverAllocations> driver_allocations;
  if (renderer == Renderer::kGl) driver_allocations.emplace();
  // SDL's off-screen video driver gives a real GL context without a display.
  testing::ScopedEnvironment driver("SDL_VIDEODRIVER", renderer == Renderer::kGl
                                                           ? std::optional<std::string>("offscreen")
                                                           : std::nullopt);
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.resizable = false;
  options.vsync = false;
  options.high_dpi = false;
  options.headless = renderer == Renderer::kSoftware;
  options.target_fps = 0;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options);
  if (!window) return {};
  Picture picture;
  picture.renderer = window->renderer_name();
  {
    testing::TestLaunch launch({{"Tutorial", "was_showed"}}, 4);
    engine::Runtime& runtime = launch.runtime();
    engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
    runtime.FindSystem<engine::Input>()->SetScreenSize(width, height);
    auto* graphics = runtime.FindSystem<engine::Graphics>();
    graphics->SetBatchedDrawing(batched);
    runtime.AddSystem<app::AutoplayBot>(runtime);
    content::InstallGame(runtime, {.start_scene = 1, .autoplay = true, .render_sounds = false});
    while (runtime.clock().time() < 10.0) runtime.Update(1.0 / 60.0);
    runtime.Draw();  // every picture rasterised
    window->RequestScreenshot(file.string());
    runtime.Draw();
    picture.draw_calls = graphics->batch_draw_calls();
    picture.sprites = graphics->sprite_count();
  }
  SDL_Surface* read = IMG_Load(file.string().c_str());
  if (!read) return picture;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(read);
  if (!argb) return picture;
  picture.width = argb->w;
  picture.height = argb->h;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        y * argb->pitch);
    picture.pixels.insert(picture.pixels.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return picture;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                   static_cast<int>((b >> shift) & 0xff)));
  return most;
}

struct Case {
  Renderer renderer;
  int width;
  int height;
};

// A battle frame drawn one copy per picture, each of its own texture, and drawn from atlas
// pages in runs of one geometry call: the same picture within rounding.
TEST(BatchedDrawing, ABattleFrameLooksAsItDidPictureByPicture) {
  testing::TempFolder folder;
  for (Case c : {Case{Renderer::kGl, 844, 390}, Case{Renderer::kGl, 1280, 720},
                 Case{Renderer::kSoftware, 844, 390}, Case{Renderer::kSoftware, 1280, 720}}) {
    std::string name = std::string(c.renderer == Renderer::kGl ? "gl" : "software") + "-" +
                       std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(name);
    Picture copied =
        DrawBattle(c.renderer, c.width, c.height, false, folder.path() / (name + "-copied.png"));
    if (c.renderer == Renderer::kGl && (copied.renderer.empty() || copied.renderer == "software")) {
      ADD_FAILURE() << "no GL renderer on SDL's off-screen driver (" << copied.renderer << ")";
      continue;
    }
    Picture batched =
        DrawBattle(c.renderer, c.width, c.height, true, folder.path() / (name + "-batched.png"));
    ASSERT_EQ(copied.width, c.width);
    ASSERT_EQ(copied.height, c.height);
    ASSERT_EQ(batched.width, copied.width);
    ASSERT_EQ(batched.height, copied.height);

    int most = 0;
    size_t off = 0;
    size_t drawn = 0;  // pixels unlike the top left one: the frame is not blank
    for (size_t i = 0; i < copied.pixels.size(); ++i) {
      int difference = ChannelDifference(copied.pixels[i], batched.pixels[i]);
      most = std::max(most, difference);
      if (difference > 2) ++off;
      if (copied.pixels[i] != copied.pixels[0]) ++drawn;
    }
    EXPECT_GT(drawn, copied.pixels.size() / 2);
    if (c.renderer == Renderer::kGl) {
      // Two draws of the frame, each far fewer calls than pictures.
      EXPECT_GT(batched.draw_calls, 0u);
      EXPECT_LT(batched.draw_calls, batched.sprites);
    }
    // Edges of turned pictures may fall a rounding either way: a few pixels, never a picture.
    EXPECT_LE(off, copied.pixels.size() / 2000) << "largest channel difference " << most;
  }
}

}  // namespace
}  // namespace gatehold
