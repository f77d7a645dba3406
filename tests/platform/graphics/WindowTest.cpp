/*
 * Drives an engine window through opening, drawing, screenshots and events, and checks the state
 * it reports afterwards. Where frames are needed, a HeadlessScene supplies the runtime that runs
 * them and the graphics system that counts those really drawn. Events go straight into
 * HandleEvent, except for one quit that travels through SDL's own queue. The handler tests depend
 * on order: callbacks run in the order they were added, and a runtime must take its own away
 * before it is destroyed. The final test works only while SDL video has not been started in the
 * process.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/HeadlessScene.h"

namespace {

using engine::Rgba8;
using engine::Vec2;
using engine::Window;
using engine::WindowOptions;
using graphics_test::ColorNear;
using graphics_test::HeadlessScene;

// Everything but the two type fields stays zero, the window id and data1/data2 included, so a size
// event made here carries no size of its own.
SDL_Event WindowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  return event;
}

// The repeat field stays zero, which makes this a first press and not an auto-repeat. The scancode
// is left at zero too; only the keycode tells the keys apart.
SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

TEST(Window, HeadlessDrawsOffScreenWithTheSoftwareRenderer) {
  WindowOptions options;
  options.headless = true;
  options.width = 64;
  options.height = 48;
  auto window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->headless());
  EXPECT_EQ(window->renderer_name(), "software");
  EXPECT_EQ(window->size(), (Vec2{64.0f, 48.0f}));
  // Window coordinates and finger positions come top-down; the screen counts from the bottom.
  EXPECT_EQ(window->WindowPointToScreen(10.0f, 8.0f), (Vec2{10.0f, 40.0f}));
  // Both axes scale by the window size before y is flipped: 0.25 * 64 = 16 across, and 0.25 * 48 =
  // 12 from the top, which is 48 - 12 = 36 from the bottom.
  EXPECT_EQ(window->NormalizedToScreen(0.25f, 0.25f), (Vec2{16.0f, 36.0f}));
}

TEST(Window, ZeroSizeLogsOnceAndDrawsNothing) {
  engine::log::Capture log;
  HeadlessScene scene(0, 0);
  ASSERT_NE(scene.graphics, nullptr);
  scene.pictures.WriteSolid("red.svg", "#ff0000");
  scene.AddCamera({0.0f, 0.0f}, 5.0f);
  scene.AddSprite("red.svg", {0.0f, 0.0f}, 1.0f);
  scene.graphics->debug_shapes().Circle({0.0f, 0.0f}, 1.0f, {});
  // Camera, sprite and circle are all in place by now, so a frame would have something to draw,
  // and the zero count below comes from the size alone.
  scene.runtime->RunFrames(3);
  EXPECT_EQ(scene.graphics->frames_drawn(), 0u);
  // One message for three frames: the complaint is not repeated each time a frame is passed over.
  EXPECT_EQ(log.Count("0x0"), 1);
  EXPECT_FALSE(scene.window->SaveScreenshot("never.png"));
  EXPECT_FALSE(std::filesystem::exists("never.png"));
  EXPECT_EQ(scene.window->ReadPixel(0, 0), Rgba8{});
}

// SaveScreenshot writes the frame already drawn, while RequestScreenshot waits for the next one.
// Red and green backgrounds tell the two frames apart.
TEST(Window, ScreenshotsWritePngFilesOfTheLastFrame) {
  HeadlessScene scene(40, 30);
  ASSERT_NE(scene.graphics, nullptr);
  engine::Camera& camera = scene.AddCamera({0.0f, 0.0f}, 5.0f);
  camera.background = {1.0f, 0.0f, 0.0f, 1.0f};
  scene.DrawFrame();
  std::string now = scene.pictures.path() + "/now.png";
  std::string next = scene.pictures.path() + "/next.png";
  ASSERT_TRUE(scene.window->SaveScreenshot(now));
  // Asked for while the red frame is still the last one drawn. The file must come out green, so it
  // has to be written with the DrawFrame below and not here.
  scene.window->RequestScreenshot(next);
  camera.background = {0.0f, 1.0f, 0.0f, 1.0f};
  scene.DrawFrame();

  struct Expected {
    std::string path;
    Rgba8 color;
  };
  for (const Expected& expected : {Expected{now, {255, 0, 0, 255}}, {next, {0, 255, 0, 255}}}) {
    SDL_Surface* loaded = IMG_Load(expected.path.c_str());
    ASSERT_NE(loaded, nullptr) << expected.path << ": " << SDL_GetError();
    EXPECT_EQ(loaded->w, 40);
    EXPECT_EQ(loaded->h, 30);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_LockSurface(loaded);
    Uint32 pixel = 0;
    // Five rows down and five pixels in, at 4 bytes a pixel. Rows are stepped by pitch because SDL
    // may pad them beyond width * 4.
    SDL_memcpy(&pixel, static_cast<Uint8*>(loaded->pixels) + 5 * loaded->pitch + 5 * 4, 4);
    // Decoding through the surface's own format keeps the check independent of the channel order
    // the loader picked.
    SDL_GetRGBA(pixel, loaded->format, &r, &g, &b, &a);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    EXPECT_TRUE(ColorNear({r, g, b, a}, expected.color)) << expected.path;
  }
  EXPECT_FALSE(scene.window->SaveScreenshot(scene.pictures.path() + "/no/such/folder/x.png"));
}

TEST(Window, CloseMinimiseAndF11AreHandledByTheWindow) {
  HeadlessScene scene(32, 32);
  ASSERT_NE(scene.graphics, nullptr);
  Window& window = *scene.window;

  window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  scene.runtime->RunFrames(2);
  EXPECT_TRUE(window.minimized());
  EXPECT_EQ(scene.graphics->frames_drawn(), 0u);
  window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  scene.runtime->RunFrames(2);
  // Exactly two: the frames run while minimised are not made up for after the restore.
  EXPECT_EQ(scene.graphics->frames_drawn(), 2u);

  EXPECT_FALSE(window.fullscreen());
  window.HandleEvent(KeyDown(SDLK_F11));
  EXPECT_TRUE(window.fullscreen());
  window.HandleEvent(KeyDown(SDLK_F11));
  EXPECT_FALSE(window.fullscreen());

  // A close that arrives through SDL's queue ends the runtime's loop.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped it,
  // and the checks below would then have nothing to go on.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  scene.runtime->RunFrames(1);
  EXPECT_TRUE(window.quit_requested());
  EXPECT_TRUE(scene.runtime->quit_requested());
}

TEST(Window, HandlersSeeEveryEventAndCanLeaveWhileBeingCalled) {
  HeadlessScene scene(32, 32);
  ASSERT_NE(scene.window, nullptr);
  Window& window = *scene.window;
  std::vector<std::string> seen;
  // Declared before the first handler because that lambda captures it by reference. It gets its
  // real id only when the second handler is added.
  int second = 0;
  int first = window.AddEventHandler([&](const SDL_Event& event) {
    seen.push_back(fmt::format("first {}", event.type));
    window.RemoveEventHandler(second);  // leaves during the call: not called for this event
  });
  second = window.AddEventHandler([&](const SDL_Event&) { seen.push_back("second"); });
  window.HandleEvent(KeyDown(SDLK_a));
  window.RemoveEventHandler(first);
  window.HandleEvent(KeyDown(SDLK_a));
  // The first key gives one entry, since the second handler is removed before its turn. By the
  // second key both handlers are gone, so nothing is added.
  EXPECT_EQ(seen, std::vector<std::string>{fmt::format("first {}", int(SDL_KEYDOWN))});

  std::vector<Vec2> sizes;
  window.AddResizeHandler([&](const Window& w) { sizes.push_back(w.size()); });
  // No resize event was sent: a resize handler is called once on being added, with the current
  // size.
  EXPECT_EQ(sizes, (std::vector<Vec2>{Vec2{32.0f, 32.0f}}));
}

TEST(Window, ARuntimeTakesItsHandlersAlongWhenItGoes) {
  WindowOptions options;
  options.headless = true;
  options.width = 32;
  options.height = 32;
  auto window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  {
    // The inner block ends the runtime before the window, which is the order under test. The
    // window is handed over as a plain pointer, so it has to outlive the runtime.
    engine::Runtime runtime;
    engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
    EXPECT_GT(window->handler_count(), 0);
  }
  EXPECT_EQ(window->handler_count(), 0);
  // Would reach the freed input of the runtime.
  window->HandleEvent(KeyDown(SDLK_a));
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
}

TEST(Window, OpenReturnsNullptrWhenSdlCannotMakeTheWindow) {
  // SDL reads the driver name when video starts, so changing the variable afterwards would have no
  // effect.
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string restore = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  engine::log::Capture log;
  auto window = Window::Open(WindowOptions{});
  // Put back before the checks, so a failure here does not leave the bad driver name to later
  // tests. A variable that was unset is removed again, not set to an empty string.
  if (saved) {
    setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Window: cannot start SDL video"));
}

}  // namespace
