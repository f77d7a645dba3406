/*
 * Checks the battle screen's layout over a range of window shapes, using the real scene on a
 * headless window. One test works out the screen rectangles of the HUD parts and compares them
 * with the window and each other; the other compares the camera's view with the background sprites
 * in world units. BattleOnScreen does the setup for both: window first, then services, then the
 * game, then two frames so that the battle exists before anything is looked up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Game.h"
#include "game/core/GameScene_background.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// The battle scene as the game builds it, on an off-screen window of the given size.
struct BattleOnScreen {
  // Members are destroyed in reverse order, so this has to stay declared above `launch`.
  std::unique_ptr<engine::Window> window;  // outlives the runtime
  testing::TestLaunch launch;

  // `interface_size`: the player's interface size in percent.
  BattleOnScreen(int width, int height, int interface_size = 100)
      : launch({{"Tutorial", "was_showed"}, {"Options_InterfaceScale", interface_size}}) {
    engine::WindowOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    window = engine::Window::Open(options);
    engine::InstallServices(launch.runtime(), window.get(), engine::AudioOutput::kSilent);
    content::InstallGame(launch.runtime(), {.start_scene = 1, .render_sounds = false});
    launch.Frames(2);  // the menu, then the battle and its first frame
  }

  // Where a UI object lies on the screen, worked out from its canvas down as the layout does.
  engine::PixelRect ScreenRect(const engine::SceneObject& object) {
    engine::Vec2 screen{static_cast<float>(window->pixel_width()),
                        static_cast<float>(window->pixel_height())};
    std::vector<const engine::SceneObject*> chain;
    const engine::Canvas* canvas = nullptr;
    // Climbs from the object to the nearest canvas, which ends the walk and is itself left out of
    // the chain.
    for (const engine::SceneObject* at = &object; at && !canvas; at = at->parent()) {
      canvas = at->GetComponent<engine::Canvas>();
      if (!canvas) chain.push_back(at);
    }
    engine::PixelRect rect{0.0f, 0.0f, screen.x, screen.y};
    // Without a canvas above it, the object is placed at a scale of 1 against the whole window.
    float scale = canvas ? canvas->ScaleFor(screen) : 1.0f;
    // The chain was gathered from the child upwards, so it is read backwards: each parent's
    // rectangle must be known before its child is placed in it. An object without a RectTransform
    // passes its parent's rectangle on unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (auto* placement = (*it)->GetComponent<engine::RectTransform>())
        rect = placement->Place(rect, scale);
    return rect;
  }
};

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  // Strict comparisons let parts touch: with one spanning 0 to 10 and the next starting at 10, 10
  // < 10 is false and they do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Width over height runs from about 0.43 (1080 x 2520) to about 2.37 (2560 x 1080).
const std::pair<int, int> kScreens[] = {{720, 1280}, {1080, 2520}, {1080, 1080}, {1280, 1024},
                                        {1024, 768}, {1280, 720},  {2400, 1080}, {2560, 1080}};

TEST(BattleLayout, TheHudNeverOverlapsItselfAndStaysOnScreenFromPortraitToUltraWideAtAnySize) {
  const char* parts[] = {"HudBand", "PauseButton", "StaminaBar", "SpeedControl", "BossBanner"};
  for (auto [width, height] : kScreens) {
    for (int interface_size : {100, 150}) {
      BattleOnScreen battle(width, height, interface_size);
      ASSERT_TRUE(battle.window) << width << "x" << height;
      std::vector<std::pair<std::string, engine::PixelRect>> rects;
      for (const char* part : parts) {
        engine::SceneObject* object = battle.launch.runtime().Find(part);
        // A part that is not in the scene is skipped; the count after the loop requires at least
        // three of the five, so the test cannot pass on an empty HUD.
        if (!object) continue;
        engine::PixelRect rect = battle.ScreenRect(*object);
        EXPECT_GE(rect.x, 0.0f) << part << " at " << width << "x" << height;
        EXPECT_LE(rect.x + rect.width, static_cast<float>(width)) << part << " at " << width;
        EXPECT_LE(rect.y + rect.height, static_cast<float>(height)) << part << " at " << width;
        // Comparing only with the parts already placed checks each pair once.
        for (const auto& [other, other_rect] : rects)
          EXPECT_FALSE(Overlap(rect, other_rect))
              << part << " overlaps " << other << " at " << width << "x" << height << ", "
              << interface_size << " %";
        rects.emplace_back(part, rect);
      }
      EXPECT_GE(rects.size(), 3u);
    }
  }
}

TEST(BattleLayout, TheBackgroundCoversTheWholeViewAtEveryAspect) {
  for (auto [width, height] : kScreens) {
    BattleOnScreen battle(width, height);
    engine::Runtime& runtime = battle.launch.runtime();
    auto* camera = runtime.FindObjectOfType<engine::Camera>();
    auto* chooser = runtime.FindObjectOfType<GameScene_background>();
    ASSERT_TRUE(camera && chooser && chooser->background);
    engine::SceneObject& picture = *chooser->background;
    engine::SceneObject* sky = picture.FindChild("SkyAbove");
    ASSERT_NE(sky, nullptr);
    // Half the view's size: the camera sees from `at - half` to `at + half`.
    engine::Vec2 half = camera->half_extent();
    engine::Vec2 at = camera->position();
    engine::Vec2 size = picture.GetComponent<engine::Sprite>()->size();
    engine::Vec2 sky_size = sky->GetComponent<engine::Sprite>()->size();
    // Leaves room for float rounding where an edge of the view falls exactly on an edge of the
    // picture.
    const float eps = 1e-3f;
    std::string screen = std::to_string(width) + "x" + std::to_string(height);
    // The picture is measured from its centre: at y = 0 with a height of 10 its lower edge is -5,
    // and the view may not reach below that.
    EXPECT_GE(at.y - half.y, picture.position().y - 0.5f * size.y - eps) << screen;
    // The sky is measured from its lower edge instead, so its whole height is added to its
    // position, not half.
    EXPECT_LE(at.y + half.y, sky->position().y + sky_size.y + eps) << screen;
    EXPECT_GE(at.x - half.x, picture.position().x - 0.5f * size.x - eps) << screen;
    EXPECT_LE(at.x + half.x, picture.position().x + 0.5f * size.x + eps) << screen;
  }
}

}  // namespace
}  // namespace gatehold
