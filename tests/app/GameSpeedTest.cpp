/*
 * Checks that the battle's speed changes how many updates a frame runs, or how long an update is,
 * but not the battle itself. One test plays the same battle with the bot at two speeds and
 * compares the journals as JSON text; the others start a battle without a window and drive the
 * button, the keys and BattleSpeed, reading the result from SimulationSpeed and the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameFrame.h"
#include "app/JournalJson.h"
#include "content/Game.h"
#include "game/core/BattleSpeed.h"
#include "game/core/PauseMenu.h"
#include "game/core/RunJournal.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/SimulationSpeed.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// 2400 updates of 1/60 second each.
constexpr int kUpdates = 60 * 40;

struct Played {
  std::string timeline;
  // Counts calls of RunGameFrame, each of which may hold several updates.
  int drawn_frames = 0;
};

// The bot plays forty seconds of a battle from the gate on, through the tutorial, at a speed,
// every frame drawn in a small headless window as a player's would be.
Played PlayBattle(int speed) {
  auto window = engine::Window::Open({.width = 320, .height = 180, .headless = true});
  EXPECT_NE(window, nullptr);
  // No "Tutorial" preference is set here, unlike in the tests below, so the battle opens with the
  // tutorial.
  testing::TestLaunch launch({{"PlayLoadScreen", 1}}, 11);
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
  auto& journal = runtime.AddSystem<RunJournal>(runtime);
  runtime.AddSystem<app::AutoplayBot>(runtime);
  content::InstallGame(
      runtime, {.start_scene = 1, .autoplay = true, .render_sounds = false, .speed = speed});
  Played played;
  int updates = 0;
  // The bound counts updates, not frames: at 3x one call can return three, so far fewer calls get
  // through the same forty seconds.
  while (updates < kUpdates) {
    updates += app::RunGameFrame(runtime, 1.0 / 60.0, true, [&] { return updates < kUpdates; });
    ++played.drawn_frames;
  }
  played.timeline = app::TimelineJson(journal).dump();
  return played;
}

// A battle without a window, past its first frames.
engine::Runtime& StartBattle(testing::TestLaunch& launch) {
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  content::InstallGame(runtime, {.start_scene = 1, .render_sounds = false});
  // Callers look up the battle's objects as soon as this returns, so the scene must already have
  // run.
  launch.Frames(3);
  return runtime;
}

TEST(GameSpeed, ThreeTimesAsFastIsTheSameBattleDrawnAThirdAsOften) {
  Played normal = PlayBattle(1);
  Played fast = PlayBattle(3);
  EXPECT_NE(normal.timeline.find("\"hit\""), std::string::npos) << "no throw ever hit";
  // The whole text is compared, so one event that is missing, added or moved in time fails.
  EXPECT_EQ(fast.timeline, normal.timeline);
  EXPECT_EQ(normal.drawn_frames, kUpdates);
  // 2400 / 3 + 60 allows 860 frames; the 60 leave room for frames that run fewer than three
  // updates.
  EXPECT_LE(fast.drawn_frames, kUpdates / 3 + 60) << "the battle's frames hold three updates";
}

TEST(GameSpeed, TheButtonStepsThroughTheSpeedsTheKeysChooseAndEachBattleStartsAtOne) {
  testing::TestLaunch launch({{"Tutorial", "was_showed"}});
  engine::Runtime& runtime = StartBattle(launch);
  auto& speed = *runtime.FindSystem<engine::SimulationSpeed>();
  auto& button = *runtime.Find("SpeedControl")->GetComponent<engine::Button>();
  EXPECT_EQ(speed.updates_per_frame(), 1);
  std::string shown;
  // Four presses go once round the cycle and end at 1x, where the key press below starts.
  for (int press = 0; press < 4; ++press) {
    button.Click();
    shown += button.label + " ";
  }
  EXPECT_EQ(shown, "2x 3x \u00bdx 1x ");

  auto& input = *runtime.FindSystem<engine::Input>();
  input.InjectKey(engine::Key::k3, true);
  // An injected key takes effect only once a frame has run.
  launch.Frames(1);
  EXPECT_EQ(speed.updates_per_frame(), 3);
  EXPECT_EQ(button.label, "3x");

  // The speed is still 3 here, so the 1 expected after the restart shows a reset.
  runtime.FindObjectOfType<PauseMenu>()->Restart();
  launch.Frames(2);
  EXPECT_EQ(speed.updates_per_frame(), 1) << "a new battle starts at 1x";
  runtime.FindObjectOfType<BattleSpeed>()->Set(BattleSpeed::kSlow);
  runtime.FindObjectOfType<PauseMenu>()->MainMenu();
  launch.Frames(2);
  EXPECT_EQ(speed.updates_per_frame(), 1) << "the menu runs at 1x";
  // Half speed also runs one update per frame, so the count above cannot tell it from 1x; this
  // flag can.
  EXPECT_FALSE(speed.slowed()) << "the menu runs at 1x";
}

TEST(GameSpeed, HalfSpeedGivesEachFrameOneUpdateOfHalfItsTimeAndLeavesTheTimeScaleAlone) {
  testing::TestLaunch launch({{"Tutorial", "was_showed"}});
  engine::Runtime& runtime = StartBattle(launch);
  runtime.FindObjectOfType<BattleSpeed>()->Set(BattleSpeed::kSlow);
  EXPECT_EQ(runtime.Find("SpeedControl")->GetComponent<engine::Button>()->label, "\u00bdx");
  // Read after half speed is set and compared again at the end, so the frames between must leave
  // it as it was.
  float scale = runtime.clock().time_scale();
  double game_before = runtime.clock().time();
  double real_before = runtime.clock().unscaled_time();
  int updates = 0;
  for (int frame = 0; frame < 60; ++frame) updates += app::RunGameFrame(runtime, 0.02, false, {});
  EXPECT_EQ(updates, 60);
  // 60 frames of 0.02 seconds are 1.2 seconds, halved to 0.6.
  EXPECT_NEAR(runtime.clock().unscaled_time() - real_before, 0.6, 1e-9);
  // Game time passes through the time scale as well, on top of the halving.
  EXPECT_NEAR(runtime.clock().time() - game_before, 0.6 * scale, 1e-6);
  EXPECT_EQ(runtime.clock().time_scale(), scale) << "no new writer of the time scale";
}

}  // namespace
}  // namespace gatehold
