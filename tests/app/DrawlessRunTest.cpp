#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/JournalJson.h"
#include "content/Game.h"
#include "game/core/RunJournal.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

struct Played {
  std::string timeline;
  unsigned long long rasterisations = 0;
};

// The bot plays a battle from the gate on, through the tutorial, in a small headless window;
// every frame is drawn, or none is.
Played PlayBattle(bool draw) {
  auto window = engine::Window::Open({.width = 320, .height = 180, .headless = true});
  EXPECT_NE(window, nullptr);
  testing::TestLaunch launch({}, 7);
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
  auto& journal = runtime.AddSystem<RunJournal>(runtime);
  runtime.AddSystem<app::AutoplayBot>(runtime);
  content::InstallGame(runtime, {.start_scene = 1, .autoplay = true, .render_sounds = false});
  for (int frame = 0; frame < 60 * 30; ++frame) {
    if (draw) {
      runtime.Frame(1.0 / 60.0);
    } else {
      runtime.Update(1.0 / 60.0);
    }
  }
  return {app::TimelineJson(journal).dump(),
          runtime.FindSystem<engine::Graphics>()->pictures().rasterisations()};
}

// The bot finds the tutorial's button by its layout and throws as the enemies come: none of it
// may wait for a drawn frame, and a run that draws nothing rasterises nothing.
TEST(DrawlessRun, PlaysTheSameBattleAsADrawnOneWithoutRasterising) {
  Played drawn = PlayBattle(true);
  Played drawless = PlayBattle(false);
  EXPECT_NE(drawn.timeline.find("\"throw\""), std::string::npos) << "the bot never threw";
  EXPECT_NE(drawn.timeline.find("\"hit\""), std::string::npos) << "no throw ever hit";
  EXPECT_EQ(drawless.timeline, drawn.timeline);
  EXPECT_GT(drawn.rasterisations, 0u);
  EXPECT_EQ(drawless.rasterisations, 0u);
}

}  // namespace
}  // namespace gatehold
