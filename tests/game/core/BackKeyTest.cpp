/*
 * Checks that one key press steps back through the menus a screen at a time, and that it pauses or
 * resumes a battle. The tests share Press, which injects a key into the runtime's input and runs
 * frames; they then look at which canvases and panels show. The menu tests work on a MenuFixture,
 * the battle tests on a Battle that starts the game directly in scene 1. Whatever lies on top has
 * to close before the screen beneath it reacts.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "support/MenuFixture.h"
#include "support/TapButton.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using engine::Key;
using testing::MenuFixture;

// The key is held for one frame and released for two, so each call is a complete press and the
// next call counts as a new one, even for the same key.
void Press(engine::Runtime& runtime, Key key) {
  auto& input = *runtime.FindSystem<engine::Input>();
  input.InjectKey(key, true);
  runtime.RunFrames(1);
  input.InjectKey(key, false);
  runtime.RunFrames(2);
}

const Key kBackKeys[] = {Key::kEscape, Key::kBackspace, Key::kAcBack};

TEST(BackKey, EveryBackKeyLeavesTheCarouselForTheMainMenu) {
  for (Key key : kBackKeys) {
    // A new menu for each key, so that every press starts from the same screen and record.
    MenuFixture menu;
    ASSERT_TRUE(menu.Tap("Play"));
    ASSERT_TRUE(menu.Shows("SecondMenuCanvas"));
    Press(menu.runtime(), key);
    EXPECT_TRUE(menu.Shows("FirstMenuCanvas")) << static_cast<int>(key);
    EXPECT_FALSE(menu.Shows("SecondMenuCanvas")) << static_cast<int>(key);
  }
  MenuFixture menu;  // and the carousel's own Back button
  ASSERT_TRUE(menu.Tap("Play"));
  ASSERT_TRUE(menu.Tap("SecondMenuCanvas", "Back"));
  EXPECT_TRUE(menu.Shows("FirstMenuCanvas"));
}

TEST(BackKey, GoesBackOneScreenAtATimeClosingWhatLiesOnTopFirst) {
  // The diamonds let the test tell backing out of the unlock question from buying: the balance
  // must still be 25000 afterwards and the hero's entry still empty.
  MenuFixture menu({{"Diamonds", 25000}});
  auto back = [&] { Press(menu.runtime(), Key::kEscape); };
  ASSERT_TRUE(menu.Tap("Play"));
  ASSERT_TRUE(menu.Tap("Choose"));
  ASSERT_TRUE(menu.Tap("UpgradeMenuCanvas", "Shop"));
  ASSERT_TRUE(menu.Shows("Shop_Canvas"));
  back();
  EXPECT_TRUE(menu.Shows("UpgradeMenuCanvas")) << "the diamond screen returns to its opener";
  back();
  EXPECT_TRUE(menu.Shows("SecondMenuCanvas"));

  ASSERT_TRUE(menu.Tap("Right"));
  ASSERT_TRUE(menu.Tap("Unlock"));
  ASSERT_TRUE(menu.Shows("UnlockQuestion"));
  back();
  EXPECT_FALSE(menu.Shows("UnlockQuestion"));
  EXPECT_TRUE(menu.Shows("SecondMenuCanvas")) << "only the question closed";
  EXPECT_EQ(menu.Diamonds(), 25000);
  EXPECT_EQ(menu.record().GetString("OdiCheck"), "");
  back();
  ASSERT_TRUE(menu.Shows("FirstMenuCanvas"));

  ASSERT_TRUE(menu.Tap("OptionsButton"));
  ASSERT_TRUE(menu.Shows("OptionsPanel"));
  back();
  EXPECT_FALSE(menu.Shows("OptionsPanel"));
  ASSERT_TRUE(menu.Tap("AccountButton"));
  ASSERT_TRUE(menu.Shows("AccountScreen"));
  back();
  EXPECT_FALSE(menu.Shows("AccountScreen"));
  // With the options and the account screen closed, this press has nothing left to go back to and
  // must leave the main menu up.
  back();
  EXPECT_TRUE(menu.Shows("FirstMenuCanvas")) << "the main menu is the first screen";
}

// A battle as the game starts it, past the gate and without the tutorial.
struct Battle {
  testing::TestLaunch launch{{{"Tutorial", "was_showed"}}};
  Battle() {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    content::InstallGame(launch.runtime(), {.start_scene = 1, .render_sounds = false});
    launch.Seconds(1.0);
  }
  // Both signs are required: a menu over a running clock, or a stopped clock without the menu,
  // does not count as paused.
  bool Paused() {
    return launch.runtime().Find("PausneMenu") && launch.runtime().clock().time_scale() == 0.0f;
  }
  // The qualification is needed because this member hides the free function of the same name.
  void Press(Key key) { gatehold::Press(launch.runtime(), key); }
};

TEST(BackKey, BackPAndSpacePauseTheBattleAndAPressOnThePauseMenuResumes) {
  for (Key key : {Key::kEscape, Key::kBackspace, Key::kAcBack, Key::kP, Key::kSpace}) {
    Battle battle;
    ASSERT_EQ(battle.launch.runtime().clock().time_scale(), 1.0f);
    battle.Press(key);
    EXPECT_TRUE(battle.Paused()) << static_cast<int>(key);
    // Frames still run at a time scale of 0, so the same key is seen again and now resumes.
    battle.Press(key);
    EXPECT_FALSE(battle.Paused()) << static_cast<int>(key);
    EXPECT_EQ(battle.launch.runtime().clock().time_scale(), 1.0f);
  }
}

TEST(BackKey, OptionsOverThePauseMenuCloseBeforeTheBattleResumes) {
  Battle battle;
  battle.Press(Key::kEscape);
  testing::TapButton(battle.launch.runtime(), "Options");
  ASSERT_TRUE(battle.launch.runtime().Find("OptionsPanel"));
  battle.Press(Key::kEscape);
  EXPECT_FALSE(battle.launch.runtime().Find("OptionsPanel"));
  // The second press is spent on the options alone; it takes a third to set the clock going again.
  EXPECT_TRUE(battle.Paused());
  battle.Press(Key::kEscape);
  EXPECT_FALSE(battle.Paused());
}

}  // namespace
}  // namespace gatehold
