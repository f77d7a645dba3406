/*
 * Follows each option from its button to the saved record, to the system it governs and into the
 * next battle. Battle clicks through the pause menu's options without a window; OptionsOnScreen
 * opens the same panel from the main menu on a real off-screen window, where layout and full
 * screen can be checked. Reading damaged values is tested on GameOptions directly, with nothing
 * but a record and a log. Buttons are found by object name, so a panel must be open before its
 * buttons can be pressed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Game.h"
#include "game/core/GameOptions.h"
#include "game/core/PauseMenu.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "platform/Services.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TapButton.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// A battle as the game builds it, its options reached through the pause menu's buttons.
struct Battle {
  testing::TestLaunch launch;
  explicit Battle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record)
      : launch(record) {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    content::InstallGame(launch.runtime(), {.start_scene = 1, .render_sounds = false});
    launch.Frames(3);
  }
  engine::Runtime& runtime() { return launch.runtime(); }
  // Calls the button's Click itself, so position and overlap play no part, unlike TapButton below.
  // The frame afterwards lets the click take effect. A failed ASSERT ends only this call, not the
  // test.
  void Press(const char* name) {
    engine::SceneObject* object = runtime().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetComponent<engine::Button>()->Click();
    launch.Frames(1);
  }
  // The volume as it is heard, with the option already worked in: 0.55 at full volume, and 0.55 *
  // 0.7 = 0.385 at 70.
  float MusicVolume() {
    return runtime()
        .Find("Music_Background")
        ->GetComponent<engine::AudioPlayer>()
        ->effective_volume();
  }
};

TEST(Options, VolumesAndDamageNumbersAreSavedAppliedAndKeptByTheNextBattle) {
  Battle battle({{"Tutorial", "was_showed"}, {"Sound_State", "ON"}});
  EXPECT_NEAR(battle.MusicVolume(), 0.55f, 1e-5f) << "a fresh record plays at full volume";
  battle.Press("PauseButton");
  battle.Press("Options");
  // Each press takes off ten: three bring the music from 100 to 70, and the single one below
  // brings the effects to 90.
  for (int press = 0; press < 3; ++press) battle.Press("MusicDown");
  battle.Press("EffectsDown");
  battle.Press("DamageNumbers");
  battle.Press("AimGuide");
  auto& record = battle.launch.record();
  EXPECT_EQ(record.GetString("Options_MusicVolume"), "70");
  EXPECT_EQ(record.GetString("Options_EffectsVolume"), "90");
  // The record stores the hiding, not the showing, so 1 goes with the label Off and a record
  // without the key shows the numbers.
  EXPECT_EQ(record.GetInt("Options_HideDamageNumbers"), 1);
  EXPECT_NEAR(battle.MusicVolume(), 0.55f * 0.7f, 1e-5f);
  EXPECT_EQ(battle.runtime().Find("DamageNumbers")->GetComponent<engine::Button>()->label, "Off");
  EXPECT_EQ(record.GetInt("Options_HideAimGuide"), 1);
  EXPECT_EQ(battle.runtime().Find("AimGuide")->GetComponent<engine::Button>()->label, "Off");
  EXPECT_EQ(battle.runtime().Find("MusicValue")->GetComponent<engine::Text>()->text, "70");
  battle.Press("Back");
  EXPECT_EQ(battle.runtime().Find("OptionsPanel"), nullptr);
  EXPECT_NE(battle.runtime().Find("PausneMenu"), nullptr) << "back to the pause menu";

  // Works only because Back returned to the pause menu, where this button is.
  battle.Press("Restart");
  battle.launch.Frames(2);
  EXPECT_NEAR(battle.MusicVolume(), 0.55f * 0.7f, 1e-5f) << "the next battle keeps it";
  EXPECT_FALSE(battle.runtime().FindObjectOfType<Dmg_Text_PoolManager>()->shown);
  auto* audio = battle.runtime().FindSystem<engine::AudioSystem>();
  EXPECT_NEAR(audio->group_volume(engine::AudioGroup::kEffects), 0.9f, 1e-5f);
}

TEST(Options, TheFrameRateSwitchesBetween60And30AndIsKept) {
  Battle battle({{"Tutorial", "was_showed"}});
  battle.Press("PauseButton");
  battle.Press("Options");
  // Looks the button up on every call, so it reads the present label even if the panel has been
  // rebuilt.
  auto label = [&] {
    return battle.runtime().Find("FrameRate")->GetComponent<engine::Button>()->label;
  };
  EXPECT_EQ(label(), "60") << "a fresh record runs at the display's rate";
  battle.Press("FrameRate");
  EXPECT_EQ(label(), "30");
  EXPECT_EQ(battle.launch.record().GetInt("Options_FrameRate"), 30);
  EXPECT_TRUE(GameOptions::BatterySaver(battle.launch.record()));
  battle.Press("FrameRate");
  EXPECT_EQ(label(), "60");
  EXPECT_FALSE(GameOptions::BatterySaver(battle.launch.record()));
  // Anything but 30 in a damaged record is the full rate.
  battle.launch.record().SetInt("Options_FrameRate", 45);
  EXPECT_FALSE(GameOptions::BatterySaver(battle.launch.record()));
}

TEST(Options, ADamagedVolumeInTheRecordIsReadSafely) {
  struct Case {
    const char* stored;
    int volume;
    bool logged;
  };
  // Numbers out of range go to the nearer end, 250 to 100 and -5 to 0, while a word gives the
  // default of 100. All three are logged; a good 35 is not.
  for (Case c : {Case{"", 100, false}, Case{"35", 35, false}, Case{"250", 100, true},
                 Case{"-5", 0, true}, Case{"loud", 100, true}}) {
    // A fresh launch for each case, so a warning from one cannot be taken for the next one's.
    testing::TestLaunch launch({{"Options_MusicVolume", c.stored}});
    EXPECT_EQ(GameOptions::MusicVolume(launch.record()), c.volume) << c.stored;
    EXPECT_EQ(launch.log().Contains(engine::log::Level::kWarning, "Options_MusicVolume"), c.logged)
        << c.stored;
  }
  // 140 lies 40, 15 and 10 away from 100, 125 and 150.
  testing::TestLaunch launch({{"Options_InterfaceScale", 140}});
  EXPECT_EQ(GameOptions::InterfaceScale(launch.record()), 150) << "the nearest of the three";
  EXPECT_TRUE(launch.log().Contains(engine::log::Level::kWarning, "Options_InterfaceScale"));
}

TEST(Options, InterfaceSizeAndVibrationAreKeptAndApplied) {
  Battle battle({{"Tutorial", "was_showed"}});
  auto& haptics = *battle.runtime().FindSystem<engine::Haptics>();
  auto& interface = *battle.runtime().FindSystem<engine::UiSystem>();
  EXPECT_TRUE(haptics.enabled()) << "on for a fresh record";
  EXPECT_EQ(interface.interface_scale(), 1.0f);
  battle.Press("PauseButton");
  battle.Press("Options");
  std::string sizes;
  // Three presses go once round, 100 to 125 to 150 and back to 100. The label is read after each
  // press, so the string records the order too.
  for (int press = 0; press < 3; ++press) {
    battle.Press("InterfaceScale");
    sizes += battle.runtime().Find("InterfaceScale")->GetComponent<engine::Button>()->label + " ";
  }
  EXPECT_EQ(sizes, "125 % 150 % 100 % ");
  // A fourth press leaves 125, which is not the default; only so can the check after the restart
  // tell a kept size from a fresh one.
  battle.Press("InterfaceScale");
  battle.Press("Vibration");
  EXPECT_FALSE(haptics.enabled());
  // Compared with the count so far rather than with zero, so earlier pulses do not matter.
  int pulses = haptics.pulses();
  haptics.Pulse(1.0f, 50);
  EXPECT_EQ(haptics.pulses(), pulses) << "switched off, nothing buzzes";
  auto& record = battle.launch.record();
  EXPECT_EQ(record.GetInt("Options_InterfaceScale"), 125);
  // Stored as a refusal, like the hidden damage numbers: 1 means off, and a record without the key
  // vibrates.
  EXPECT_EQ(record.GetInt("Options_NoVibration"), 1);

  battle.Press("Back");
  battle.Press("Restart");
  battle.launch.Frames(2);
  EXPECT_FALSE(battle.runtime().FindSystem<engine::Haptics>()->enabled())
      << "the next battle keeps it";
  EXPECT_EQ(battle.runtime().FindSystem<engine::UiSystem>()->interface_scale(), 1.25f);
}

// The main menu on an off-screen window of that size, its options panel opened by a tap.
struct OptionsOnScreen {
  std::unique_ptr<engine::Window> window;  // outlives the runtime
  testing::TestLaunch launch;
  OptionsOnScreen(int width, int height)
      : window(engine::Window::Open({.width = width, .height = height, .headless = true})) {
    // EXPECT and not ASSERT, because a failed ASSERT returns from its function and cannot be used
    // in a constructor.
    EXPECT_NE(window, nullptr);
    engine::InstallServices(launch.runtime(), window.get(), engine::AudioOutput::kSilent);
    content::InstallGame(launch.runtime(), {.start_scene = 0, .render_sounds = false});
    launch.Frames(3);
    testing::TapButton(launch.runtime(), "OptionsButton", 1);
  }
};

TEST(Options, TheFullScreenLabelFollowsTheWindowSwitchedBehindThePanelsBack) {
  OptionsOnScreen menu(640, 360);
  auto& window = menu.window;
  auto& launch = menu.launch;
  // The pointer is kept for the whole test, which holds because the panel stays open throughout.
  auto* button = launch.runtime().Find("Fullscreen")->GetComponent<engine::Button>();
  EXPECT_EQ(button->label, "Off");
  // Switches the window itself and not the option, so the label can learn of it only by looking at
  // the window in the next frame.
  window->ToggleFullscreen();  // F11
  launch.Frames(1);
  EXPECT_EQ(button->label, "On");
  // The tap must turn the window's actual state around. Starting from the state the panel opened
  // with would ask for full screen again, and the window check below would fail.
  testing::TapButton(launch.runtime(), "Fullscreen", 1);
  EXPECT_EQ(button->label, "Off");
  EXPECT_FALSE(window->fullscreen());
}

// Every part of the open panel lies on the screen, from upright to ultra-wide and at every
// interface size.
TEST(Options, ThePanelStaysOnScreenAtEveryAspectAndInterfaceSize) {
  // Width over height runs from 0.43 at 1080 x 2520 to 2.37 at 2560 x 1080, with a square in
  // between.
  const std::pair<int, int> screens[] = {{720, 1280}, {1080, 2520}, {1080, 1080}, {1024, 768},
                                         {1280, 720}, {2400, 1080}, {2560, 1080}, {844, 390}};
  const char* folder = std::getenv("GATEHOLD_SCREENSHOT_DIR");
  for (auto [width, height] : screens) {
    // A new window and record for each screen, so every round begins again at the first interface
    // size.
    OptionsOnScreen menu(width, height);
    auto& window = menu.window;
    auto& launch = menu.launch;
    engine::SceneObject* panel = launch.runtime().Find("OptionsPanel");
    ASSERT_NE(panel, nullptr);
    for (int percent : GameOptions::kInterfaceScales) {
      // The loop and the button walk the sizes side by side: the tap at the end of each pass must
      // bring the record to the loop's next entry. The check stops the test if they fall out of
      // step.
      ASSERT_EQ(GameOptions::InterfaceScale(launch.record()), percent);
      // Lays the panel out for this exact size now, so the rectangles read below belong to the
      // current scale.
      launch.runtime().FindSystem<engine::UiSystem>()->UpdateLayout(
          {static_cast<float>(width), static_cast<float>(height)});
      std::vector<engine::Widget*> widgets;
      panel->GetComponentsInChildren(widgets);
      for (engine::Widget* widget : widgets) {
        if (widget->object().name() == "OptionsPanel") continue;  // the veil over the screen
        const engine::PixelRect& rect = widget->screen_rect();
        std::string where = widget->object().name() + " at " + std::to_string(width) + "x" +
                            std::to_string(height) + ", " + std::to_string(percent) + " %";
        // Half a pixel of slack on each of the four sides allows for rounding in the layout.
        EXPECT_GE(rect.x, -0.5f) << where;
        EXPECT_GE(rect.y, -0.5f) << where;
        EXPECT_LE(rect.x + rect.width, static_cast<float>(width) + 0.5f) << where;
        EXPECT_LE(rect.y + rect.height, static_cast<float>(height) + 0.5f) << where;
      }
      if (folder && *folder) {
        // Drawn anew before saving, so the picture shows the layout just measured. An unset or
        // empty folder name skips the pictures but none of the checks.
        launch.runtime().Draw();
        window->SaveScreenshot((std::filesystem::path(folder) /
                                ("options_" + std::to_string(width) + "x" + std::to_string(height) +
                                 "_" + std::to_string(percent) + ".png"))
                                   .string());
      }
      testing::TapButton(launch.runtime(), "InterfaceScale", 1);  // on to the next size
    }
  }
}

}  // namespace
}  // namespace gatehold
