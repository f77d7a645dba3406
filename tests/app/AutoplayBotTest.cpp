/*
 * Plays a long battle at a fixed step, without a window, and judges the bot only by what the run
 * journal holds at the end. One helper counts journal entries by event, kind and earliest time,
 * and the test compares those counts with each other.
 */
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "content/Game.h"
#include "game/core/RunJournal.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// An empty `kind` counts every entry of the event; `from` is inclusive.
int Count(const RunJournal& journal, std::string_view event, std::string_view kind,
          double from = 0.0) {
  int count = 0;
  for (const JournalEntry& entry : journal.timeline()) {
    if (entry.event != event || entry.t < from) continue;
    bool of_kind = kind.empty();
    // std::get throws when a "kind" field holds something other than a string; an empty `kind`
    // short-circuits past it.
    for (const JournalField& field : entry.fields)
      if (field.key == "kind")
        of_kind = of_kind || std::get<std::string>(field.value.storage()) == kind;
    count += of_kind;
  }
  return count;
}

// Five minutes of a battle whose castle cannot fall, with Olaf's strongest axe: the bot keeps
// throwing wave after wave, and the ravens, which fly over the walkers to the castle, fall too.
TEST(AutoplayBot, ThrowsThroughEveryWaveAndBringsDownTheRavens) {
  testing::TestLaunch launch({{"Tutorial", "was_showed"},
                             {"cur_power", "olaf_power"},
                             {"olaf_power", 6},
                             {"cur_weapon", "olaf_weapon"},
                             {"olaf_weapon", 6}},
                            4);
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  auto& journal = runtime.AddSystem<RunJournal>(runtime);
  runtime.AddSystem<app::AutoplayBot>(runtime);
  content::InstallGame(
      runtime,
      {.start_scene = 1, .autoplay = true, .castle_health = 1'000'000'000, .render_sounds = false});
  constexpr double kSeconds = 300.0;
  while (runtime.clock().time() < kSeconds) runtime.Update(1.0 / 60.0);

  int ravens = Count(journal, "launch", "Raven");
  ASSERT_GT(ravens, 3);
  // With 8 ravens launched, at least 6 must have been killed.
  EXPECT_GE(Count(journal, "kill", "Raven"), ravens - 2) << "at most the last two still fly";
  // Counts throws from 270 seconds on, so early throws cannot hide a bot that stalled later.
  EXPECT_GT(Count(journal, "throw", "", kSeconds - 30.0), 10) << "the bot stopped throwing";
  // Integer division rounds down: 10 launches give 7, so 8 kills are needed.
  EXPECT_GT(Count(journal, "kill", ""), Count(journal, "launch", "") * 3 / 4);
}

}  // namespace
}  // namespace gatehold
