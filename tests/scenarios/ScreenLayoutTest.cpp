/*
 * Runs the whole game off-screen at nine window sizes and measures the screens it visits, so a
 * menu that fits one shape of window but not another makes a test fail. Each test builds a fresh
 * GameOnScreen per size, taps from screen to screen by object name, and has Check measure the
 * widgets under the object that shows the screen. The taps build on one another, so a step that
 * misses its screen throws off those after it. Within a test, all sizes share one game-services
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Game.h"
#include "content/menu/GameServicesButtons.h"
#include "game/core/Data.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ServiceFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameServiceFiles.h"
#include "support/TapButton.h"
#include "support/TempFolder.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// From 9:21 upright to 21:9, the phones' sizes in points among them.
const std::pair<int, int> kScreens[] = {{1080, 2520}, {390, 844},   {720, 1280},
                                        {1080, 1080}, {1024, 768},  {1280, 720},
                                        {844, 390},   {2400, 1080}, {2520, 1080}};

// Check divides a button's size by its layout scale before comparing, so the limit is the same for
// every window: at scale 0.5 a button 24 pixels wide counts as 48 and just passes.
constexpr float kSmallestTarget = 48.0f;  // reference pixels, each way
constexpr float kTargetGap = 8.0f;

// The whole game on an off-screen window of one size, with a local game-services account.
struct GameOnScreen {
  int width;
  int height;
  std::unique_ptr<engine::Window> window;  // outlives the runtime
  testing::TestLaunch launch;
  // Declared last so that it is destroyed first, before the window whose renderer it was made
  // from. It stays null when no window opened.
  std::unique_ptr<engine::TextRenderer> text;

  // The services and the account go in before InstallGame, and three frames then run so that the
  // start scene is up before the first tap or lookup. Without a window, construction still
  // completes, with a failed expectation.
  GameOnScreen(int width, int height, const fs::path& cloud, int start_scene,
               std::initializer_list<engine::MemoryPreferenceStore::Entry> record)
      : width(width),
        height(height),
        window(engine::Window::Open({.width = width, .height = height, .headless = true})),
        launch(record) {
    engine::Runtime& runtime = launch.runtime();
    engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
    runtime.FindSystem<engine::Input>()->SetScreenSize(width, height);
    runtime.AddSystem<engine::LocalGameServices>(
        runtime, engine::LocalGameServicesOptions{.folder = cloud,
                                                  .install_id = "layout",
                                                  .player_name = "Ada",
                                                  .file_format = testing::GameServiceFiles(),
                                                  .player_picture = "",
                                                  .sign_in = engine::SignInMode::kAsk,
                                                  .latency_frames = 2,
                                                  .server_account = nullptr});
    content::InstallGame(runtime, {.start_scene = start_scene, .render_sounds = false});
    launch.Frames(3);
    if (window) text = std::make_unique<engine::TextRenderer>(window->renderer());
    // Without the font no caption could be measured, and the check would pass on nothing.
    EXPECT_GT(text ? text->Measure("Gatehold", 40.0f).x : 0.0f, 100.0f);
  }
  engine::Runtime& runtime() { return launch.runtime(); }
  // Frames until `name` shows, for at most ten seconds.
  void Until(std::string_view name) {
    // Running out of the 600 frames is not reported here; the Check that follows finds no root and
    // fails with its name.
    for (int frame = 0; frame < 600 && !runtime().Find(name); ++frame) launch.Frames(1);
  }
  std::string size() const { return std::to_string(width) + "x" + std::to_string(height); }
  void Tap(std::string_view name, int frames_after = 6) {
    testing::TapButton(runtime(), name, frames_after);
  }

  // Everything a player can read or press on the screen `root` shows, checked: inside the
  // screen, texts and captions not wider than their boxes, nothing over anything else, and
  // every button a thumb's target apart from the next.
  void Check(const std::string& screen, std::string_view root_name) {
    SCOPED_TRACE(screen + " at " + size());
    engine::SceneObject* root = runtime().Find(root_name);
    ASSERT_NE(root, nullptr) << root_name << " is not shown";
    runtime().FindSystem<engine::UiSystem>()->UpdateLayout({float(width), float(height)});
    std::vector<engine::Widget*> parts;
    std::vector<engine::Button*> buttons;
    for (auto* button : runtime().FindObjectsOfType<engine::Button>())
      if (Under(button->object(), *root)) {
        parts.push_back(button);
        buttons.push_back(button);
      }
    for (auto* label : runtime().FindObjectsOfType<engine::Text>())
      if (Under(label->object(), *root) && !label->text.empty()) parts.push_back(label);
    ASSERT_FALSE(buttons.empty());

    for (engine::Widget* part : parts) {
      const engine::PixelRect& r = part->screen_rect();
      const std::string& name = part->object().name();
      // Half a pixel is allowed for rounding: on a window 390 wide a right edge at 390.4 passes
      // and one at 390.6 fails.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
                  r.y + r.height <= height + 0.5f)
          << name << " leaves the screen: " << r.x << "," << r.y << " " << r.width << "x"
          << r.height;
      std::string words;
      float font = 0.0f;
      if (auto* label = dynamic_cast<engine::Text*>(part)) {
        // A text that shrinks to fit has no fixed width to measure, so words stays empty and the
        // width check is skipped for it.
        if (!label->shrink_to_fit) words = label->text;
        font = label->font_size;
      } else if (auto* button = dynamic_cast<engine::Button*>(part)) {
        words = button->label;
        font = button->font_size;
      }
      if (text && !words.empty()) {
        // The rectangle is in screen pixels but the font size is not, so the size is scaled first:
        // a font of 40 at scale 0.5 is measured at 20.
        float wide = text->Measure(words, font * part->layout_scale()).x;
        EXPECT_LE(wide, r.width + 1.0f) << name << " \"" << words << "\" is cut";
      }
    }
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const engine::SceneObject& a = parts[i]->object();
        const engine::SceneObject& b = parts[j]->object();
        // A caption is meant to lie on its own button, so a pair in which one object is an
        // ancestor of the other is skipped. Under also counts an object as under itself, which
        // skips two widgets on one object.
        if (Under(a, b) || Under(b, a)) continue;
        EXPECT_GE(Gap(parts[i]->screen_rect(), parts[j]->screen_rect()), -0.01f)
            << a.name() << " overlaps " << b.name();
      }
    for (size_t i = 0; i < buttons.size(); ++i) {
      float scale = buttons[i]->layout_scale();
      const engine::PixelRect& r = buttons[i]->screen_rect();
      EXPECT_GE(r.width / scale + 0.01f, kSmallestTarget) << buttons[i]->object().name();
      EXPECT_GE(r.height / scale + 0.01f, kSmallestTarget) << buttons[i]->object().name();
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_GE(Gap(r, buttons[j]->screen_rect()) / scale + 0.01f, kTargetGap)
            << buttons[i]->object().name() << " and " << buttons[j]->object().name();
    }
    // Failed EXPECTs do not leave Check, so a screen that failed them is still photographed; a
    // failed ASSERT returns earlier and leaves no picture.
    Photograph(screen);
  }

  // Saved when GATEHOLD_SCREENSHOT_DIR names a folder.
  void Photograph(const std::string& screen) {
    const char* folder = std::getenv("GATEHOLD_SCREENSHOT_DIR");
    if (!folder || !*folder || !window) return;
    // Draws the screen as it stands now, which also moves the game on by one frame for each
    // picture taken.
    runtime().RunFrames(1);
    fs::path file = fs::path(folder) / (screen + "_" + size() + ".png");
    EXPECT_TRUE(window->SaveScreenshot(file.string())) << file;
  }

  static bool Under(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* at = &object; at; at = at->parent())
      if (at == &root) return true;
    return false;
  }
  // The empty space between two rectangles, the larger way: 0 when they touch, negative when
  // they overlap.
  static float Gap(const engine::PixelRect& a, const engine::PixelRect& b) {
    // With a at x 0, b at x 14 and both 10 wide, across is max(14 - 10, 0 - 24) = 4. Rectangles
    // overlap only when across and up are both negative, so the larger of the two decides. For a
    // diagonal pair that is the larger distance, not the straight line.
    float across = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
    float up = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
    return std::max(across, up);
  }
};

// A walk through the menus as a player takes it: what to tap, how many frames its answer
// takes, and the screen then checked (with the object that shows it), if any.
struct Step {
  const char* tap;
  int frames;
  const char* screen;
  const char* root;
};
// Order matters: each step starts where the one before it ended. No and Left undo the detour to
// the locked page before Choose is tapped. The account screen comes twice, before and after the
// SignIn step, to be checked both signed out and signed in.
const Step kMenuWalk[] = {
    {nullptr, 0, "main_menu", "FirstMenuCanvas"},
    {"Play", 6, "carousel", "SecondMenuCanvas"},
    {"Right", 6, "carousel_locked", "SecondMenuCanvas"},
    {"Unlock", 6, "unlock_question", "UnlockQuestion"},
    {"No", 6, nullptr, nullptr},
    {"Left", 6, nullptr, nullptr},
    {"Choose", 6, "upgrade_menu", "UpgradeMenuCanvas"},
    {"Shop", 6, "diamond_screen", "Shop_Canvas"},
    {"Watch", 30, "video", "RewardedVideo"},
    {"Skip", 10, nullptr, nullptr},
    {"Back", 6, nullptr, nullptr},  // to the upgrade menu, the carousel and the main menu
    {"Back", 6, nullptr, nullptr},
    {"Back", 6, nullptr, nullptr},
    {"OptionsButton", 6, "options", "OptionsPanel"},
    {"GameServices", 3, "options_services", "GameServicesBoard"},
    {"ServicesBack", 3, nullptr, nullptr},
    {"Back", 6, nullptr, nullptr},
    {"AccountButton", 3, "account_signed_out", "AccountScreen"},
    {"Back", 6, nullptr, nullptr},
    {"LoadButton", 6, "sign_in", "SignInPanel"},
    {"SignIn", 6, "saved_games", "SavedGameDialog"},
    {"Close", 6, nullptr, nullptr},
    {"AccountButton", 3, "account", "AccountScreen"},
    {"Back", 6, nullptr, nullptr},
    {"LeaderboardButton", 3, "leaderboard", "LeaderboardScreen"},
};

// Another install's saved game and score are put in the shared folder first, so the saved games
// dialog and the leaderboard have something to lay out.
TEST(ScreenLayout, EveryMenuScreenFitsFromUprightToUltraWide) {
  testing::TempFolder cloud;
  engine::ServiceFolder other = testing::GameServiceFolder(cloud.path(), "other");
  other.Write({"Saved game 1", "Saved game at Mon Dec 21 09:12:40 2026", 3725, 1, {}});
  other.Report(content::kLeaderboardId, "Brunhild", 1250);
  for (auto [width, height] : kScreens) {
    GameOnScreen game(width, height, cloud.path(), 0, {{"Diamonds", 25000}});
    ASSERT_TRUE(game.window) << game.size();
    for (const Step& step : kMenuWalk) {
      if (step.tap) game.Tap(step.tap, step.frames);
      if (step.screen) game.Check(step.screen, step.root);
    }
  }
}

TEST(ScreenLayout, TheHudTutorialPauseAndResultsFitFromUprightToUltraWide) {
  testing::TempFolder cloud;
  for (auto [width, height] : kScreens) {
    GameOnScreen game(width, height, cloud.path(), 1, {});
    ASSERT_TRUE(game.window) << game.size();
    game.Until("TutorialPanel");
    game.Check("tutorial", "TutorialPanel");
    game.Tap("Close");
    game.Check("battle", "BattleCanvas");
    game.Tap("PauseButton");
    game.Check("pause", "PausneMenu");
    game.Tap("Resume");
    // Asserted first because the next line dereferences it. The blow of 1000000 then ends the
    // battle without playing it to a defeat.
    ASSERT_TRUE(Data::Of(game.runtime()).instance);
    Data::Of(game.runtime()).instance->CastleDmg(1000000);
    game.Until("AfterDeathMenu");
    game.Check("results", "AfterDeathMenu");
  }
}

}  // namespace
}  // namespace gatehold
