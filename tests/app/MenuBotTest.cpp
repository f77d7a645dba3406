#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "app/MenuBot.h"
#include "content/Game.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "support/JsonPrinting.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// From a fresh record the bots go through the menus into battle and, from its results, back to
// the menu and into the next battle; a castle of 1 health keeps the battles short (the first
// enemy to reach it wins).
TEST(MenuBot, GrowsTheHeroWithTheVideoAndGoesFromBattleToBattle) {
  testing::TestLaunch launch({}, 2);
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  runtime.AddSystem<app::AutoplayBot>(runtime);
  auto& bot = runtime.AddSystem<app::MenuBot>(runtime);
  content::InstallGame(runtime, {.castle_health = 1, .render_sounds = false});
  int battles_entered = 0;
  for (int frame = 0; frame < 60 * 900 && bot.runs().size() < 2; ++frame) {
    int scene = runtime.current_scene();
    launch.Frames(1);
    battles_entered += scene == 0 && runtime.current_scene() == 1;
  }
  ASSERT_EQ(bot.runs().size(), 2u);
  EXPECT_EQ(battles_entered, 2);
  const auto& first = bot.runs()[0];
  EXPECT_EQ(first["hero"], "Olaf");
  EXPECT_EQ(first["diamonds_before"], 0);
  // The video's 300 diamonds buy the three cheapest levels.
  EXPECT_EQ(first["bought"].size(), 3u);
  EXPECT_EQ(first["levels"], nlohmann::json({1, 1, 1, 0, 0, 0, 0}));
  EXPECT_GE(launch.record().GetInt("olaf_power"), 1);
  EXPECT_EQ(bot.runs()[1]["diamonds_before"], first["diamonds_after"]);
  EXPECT_TRUE(launch.log().Contains("Video completed. User rewarded 300 credits."));
}

}  // namespace
}  // namespace gatehold
