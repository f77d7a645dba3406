/*
 * Plays 61 seconds of battle twice, once with the bot and once with nobody, and compares the
 * vibration pulses with what happened. CountingDevice stands in for the haptics device and counts
 * pulses by length, while RunJournal records the throws and hits. Play returns both counts, so the
 * test can match 15 ms pulses to throws, 30 and 45 ms to hits, and 90 ms to blows on the castle.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string_view>

#include "app/AutoplayBot.h"
#include "content/Game.h"
#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/Haptics.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// Counts the pulses that reach the device, by their length.
struct CountingDevice : engine::Haptics::Device {
  std::shared_ptr<std::map<int, int>> by_length = std::make_shared<std::map<int, int>>();
  void Pulse(float /*strength*/, int milliseconds) override { ++(*by_length)[milliseconds]; }
};

int Count(const RunJournal& journal, std::string_view event) {
  int count = 0;
  for (const auto& entry : journal.timeline()) count += entry.event == event ? 1 : 0;
  return count;
}

struct Played {
  int throws = 0;
  int hits = 0;
  int castle_lost = 0;
  std::map<int, int> pulses;
};

// A minute of a battle, played by the bot or by nobody.
Played Play(bool bot) {
  testing::TestLaunch launch({{"Tutorial", "was_showed"}}, 5);
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  auto& journal = runtime.AddSystem<RunJournal>(runtime);
  if (bot) runtime.AddSystem<app::AutoplayBot>(runtime);
  auto device = std::make_unique<CountingDevice>();
  // Copied before the device is moved into Haptics, so the counts can still be read after
  // ownership has gone.
  auto pulses = device->by_length;
  runtime.FindSystem<engine::Haptics>()->set_device(std::move(device));
  content::InstallGame(runtime, {.start_scene = 1, .autoplay = bot, .render_sounds = false});
  launch.Seconds(1.0);
  // Read after the first second, so castle_lost covers the 60 seconds that follow, while the
  // journal and pulses cover the whole run.
  int health = Data::Of(runtime).CastleHealth;
  launch.Seconds(60.0);
  return {Count(journal, "throw"), Count(journal, "hit"), health - Data::Of(runtime).CastleHealth,
          *pulses};
}

TEST(Vibration, EveryThrowHitAndBlowToTheCastleBuzzesAndNothingElseDoes) {
  Played played = Play(true);
  ASSERT_GT(played.throws, 0);
  ASSERT_GT(played.hits, 0);
  EXPECT_EQ(played.pulses[15], played.throws);
  EXPECT_EQ(played.pulses[30] + played.pulses[45], played.hits);

  Played idle = Play(false);
  ASSERT_GT(idle.castle_lost, 0) << "no enemy reached the wall";
  EXPECT_GT(idle.pulses[90], 0);
  idle.pulses.erase(90);
  EXPECT_TRUE(idle.pulses.empty()) << "nothing but the blows buzzes without a throw";
}

}  // namespace
}  // namespace gatehold
