#include <gtest/gtest.h>

#include "app/JournalJson.h"
#include "content/Game.h"
#include "game/core/AfterDeathMenu.h"
#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

// A whole battle as a player plays it, through the touch input only: a few short throws in
// front of the castle, then hands off until the castle falls.
TEST(BattleScenario, ThrowsKillEnemiesTheCastleFallsAndTheRunIsBanked) {
  TestLaunch launch({{"Tutorial", "was_showed"}, {"Diamonds", 10}, {"Max_Points", 5}});
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  auto& journal = runtime.AddSystem<RunJournal>(runtime);
  content::InstallGame(runtime, {.start_scene = 1, .render_sounds = false});
  launch.Frames(3);
  ASSERT_EQ(runtime.current_scene(), 1);
  ASSERT_NE(runtime.FindWithTag("Player"), nullptr);

  auto& input = *runtime.FindSystem<engine::Input>();
  auto kills = [&] {
    return Data::Of(runtime).instance ? Data::Of(runtime).instance->monsters_slayed : 0;
  };
  // A short flick up and to the right drops the projectile just in front of the castle, where
  // the enemies stand and strike.
  const engine::Vec2 start{300.0f, 200.0f};
  const engine::Vec2 flick{42.0f, 42.0f};
  int throws = 0;
  for (int second = 0; second < 90 && kills() < 3; ++second) {
    input.InjectTouch(1, engine::TouchPhase::kBegan, start);
    launch.Frames(2);
    input.InjectTouch(1, engine::TouchPhase::kEnded, start + flick);
    ++throws;
    launch.Frames(58);
  }
  ASSERT_GE(kills(), 3) << "after " << throws << " throws";

  // Hands off: the waves go on until the castle falls and the results show.
  engine::SceneObject* results = nullptr;
  for (int second = 0; second < 600 && !results; ++second) {
    launch.Frames(60);
    results = runtime.Find("AfterDeathMenu");
  }
  ASSERT_NE(results, nullptr) << "the castle never fell";
  launch.Frames(2);

  Data& data = *Data::Of(runtime).instance;
  int banked = data.diamonds_collected;
  EXPECT_GT(banked, 0);
  EXPECT_EQ(banked % 2, 0) << "the run's diamonds are doubled";
  EXPECT_EQ(launch.record().GetInt("Diamonds"), 10 + banked);
  EXPECT_EQ(launch.record().GetInt("Max_Points"), data.points_collected);
  EXPECT_EQ(data.curr_points_str, "NEW RECORD");

  auto* menu = results->GetComponent<AfterDeathMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->diamond_text->text, std::to_string(banked));
  EXPECT_EQ(menu->monsters->text, std::to_string(data.monsters_slayed));
  EXPECT_EQ(menu->max_points->text, std::to_string(data.points_collected));
  EXPECT_EQ(runtime.clock().time_scale(), 0.0f);

  int thrown = 0;
  int killed = 0;
  for (const auto& entry : journal.timeline()) {
    thrown += entry.event == "throw";
    killed += entry.event == "kill";
  }
  EXPECT_GT(thrown, 0);
  EXPECT_LE(thrown, throws) << "a flick begun while the hero still throws is no throw";
  EXPECT_EQ(killed, data.monsters_slayed);
  EXPECT_EQ(app::ToJson(journal.results_values()).value("monsters", ""), std::to_string(killed));
}

}  // namespace
}  // namespace gatehold
