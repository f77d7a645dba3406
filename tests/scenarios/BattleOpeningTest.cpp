/*
 * Builds the battle scene without a window or sound and checks how the saved record shapes its
 * first seconds: the gate and the tutorial that stop the clock, the hero on the wall, a pause in
 * the middle of a touch, and a restart. A test hands Battle the record entries it cares about,
 * lets frames or seconds pass, then reads scene objects, the clock, the record, the log or the
 * journal. Gate and tutorial both stop the clock, so a test about something else marks the
 * tutorial as already shown.
 */
#include <gtest/gtest.h>

#include "content/Game.h"
#include "game/combat/EventManager.h"
#include "game/core/Data.h"
#include "game/core/HeroSpawner.h"
#include "game/core/PauseMenu.h"
#include "game/core/RunJournal.h"
#include "game/core/Tutorial.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

// The battle scene as the program builds it, entered from the upgrade menu or restarted.
struct Battle {
  TestLaunch launch;
  explicit Battle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record)
      : launch(record) {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    // The journal goes in before the game, so it is already there when the scene starts. The
    // runtime holds it, and the pointer kept here is good only as long as the launch.
    journal = &launch.runtime().AddSystem<RunJournal>(launch.runtime());
    content::InstallGame(launch.runtime(), {.start_scene = 1, .render_sounds = false});
    launch.Frames(3);
  }
  RunJournal* journal = nullptr;
  engine::Runtime& runtime() { return launch.runtime(); }
  int Throws() {
    int throws = 0;
    // Each comparison adds 0 or 1. The sum covers the whole timeline, not what came since the last
    // call.
    for (const auto& entry : journal->timeline()) throws += entry.event == "throw";
    return throws;
  }
  float time_scale() { return runtime().clock().time_scale(); }
  PauseMenu& pause() { return *runtime().FindObjectOfType<PauseMenu>(); }
  bool Shows(const char* name) { return runtime().Find(name) != nullptr; }
};

TEST(BattleOpening, TheGateHoldsTheClockThenTheTutorialComesHalfASecondLater) {
  Battle battle({{"PlayLoadScreen", 1}});
  EXPECT_EQ(battle.time_scale(), 0.0f);
  EXPECT_TRUE(battle.Shows("Gate"));
  // The request is used up on entry: it reads 0 while the gate still stands, so a later start of
  // the scene does not ask for the gate again.
  EXPECT_EQ(battle.launch.record().GetInt("PlayLoadScreen"), 0);
  battle.pause().Pause();
  EXPECT_FALSE(battle.Shows("PausneMenu")) << "pause does nothing while the gate holds the clock";

  // The gate opens on real time, then the clock runs.
  for (int frame = 0; frame < 240 && battle.time_scale() == 0.0f; ++frame) battle.launch.Frames(1);
  EXPECT_EQ(battle.time_scale(), 1.0f);
  EXPECT_FALSE(battle.Shows("LoadScreen"));
  EXPECT_FALSE(battle.Shows("TutorialPanel"));
  // 0.4 s and then 0.2 s more put the two checks at 0.4 and 0.6 s, one on either side of the half
  // second.
  battle.launch.Seconds(0.4);
  EXPECT_FALSE(battle.Shows("TutorialPanel")) << "half a second of running clock, not of load";
  battle.launch.Seconds(0.2);
  EXPECT_TRUE(battle.Shows("TutorialPanel"));
  EXPECT_EQ(battle.time_scale(), 0.0f);
  // Written as the panel shows, not as it closes: CloseTutorial has not been called yet.
  EXPECT_EQ(battle.launch.record().GetString("Tutorial"), "was_showed");
  battle.runtime().FindObjectOfType<Tutorial>()->CloseTutorial();
  EXPECT_EQ(battle.time_scale(), 1.0f);
  EXPECT_FALSE(battle.Shows("TutorialPanel"));
}

TEST(BattleOpening, AGateValueNeitherZeroNorOneStartsTheBattleAtOnce) {
  for (int bad : {2, -1, 1000000000}) {
    SCOPED_TRACE(bad);
    engine::log::Capture log;
    Battle battle({{"PlayLoadScreen", bad}, {"Tutorial", "was_showed"}});
    double start = battle.runtime().clock().time();
    battle.launch.Seconds(1.0);
    EXPECT_EQ(battle.time_scale(), 1.0f);
    // One second was asked for, and 0.9 leaves room for rounding to whole frames.
    EXPECT_GT(battle.runtime().clock().time(), start + 0.9) << "the battle runs";
    EXPECT_FALSE(battle.Shows("LoadScreen"));
    // The bad value is replaced by 0 and logged, so it does not come back at the next start.
    EXPECT_EQ(battle.launch.record().GetInt("PlayLoadScreen"), 0);
    EXPECT_TRUE(log.Contains(engine::log::Level::kWarning, "PlayLoadScreen"));
  }
}

TEST(BattleOpening, TheChosenHeroStandsOnTheWallAndABadChoiceGivesOlaf) {
  {
    // The weapon is found in two steps: cur_weapon names another key, and the value under that key
    // is the level. Here that gives boom-boom_weapon, then 6, hence BOOM-BOOM_6.
    Battle chosen({{"HeroChoosen", 5},
                   {"cur_weapon", "boom-boom_weapon"},
                   {"boom-boom_weapon", 6},
                   {"Tutorial", "was_showed"}});
    auto* spawner = chosen.runtime().FindObjectOfType<HeroSpawner>();
    ASSERT_TRUE(spawner->hero);
    EXPECT_EQ(spawner->hero->name(), "BOOM-BOOM_6");
    EXPECT_EQ(spawner->hero->position(), spawner->positions[5]->position());
    EXPECT_EQ(HeroSpawner::TemplatePath(5, 6), "Prefabs/Heroe's/BOOM-BOOM/BOOM-BOOM_6");
  }
  // 5 was accepted above, so 6 is the first value past the end and -1 the first before the start.
  for (int bad : {-1, 6, 42, 1000000000}) {
    Battle fallback({{"HeroChoosen", bad}, {"Tutorial", "was_showed"}});
    auto* spawner = fallback.runtime().FindObjectOfType<HeroSpawner>();
    ASSERT_TRUE(spawner->hero) << bad;
    EXPECT_EQ(spawner->hero->name(), "Olaf_0") << bad;
    // The damage must fall back together with the figure, or Olaf would stand there with another
    // hero's strength.
    EXPECT_EQ(Data::Of(fallback.runtime()).heroDmg, Data::kHeroDamageBase[0]) << bad;
    EXPECT_TRUE(fallback.launch.log().Contains(engine::log::Level::kWarning, "HeroChoosen")) << bad;
  }
}

TEST(BattleOpening, ATouchUnderWayAtThePauseNeverThrowsAfterTheResume) {
  Battle battle({{"Tutorial", "was_showed"}});
  auto& input = *battle.runtime().FindSystem<engine::Input>();
  input.InjectTouch(1, engine::TouchPhase::kBegan, {300, 200});
  battle.launch.Frames(2);
  battle.pause().Pause();
  EXPECT_TRUE(battle.Shows("PausneMenu"));
  battle.pause().Resume();
  input.InjectTouch(1, engine::TouchPhase::kEnded, {400, 300});
  battle.launch.Seconds(1.0);
  EXPECT_EQ(battle.Throws(), 0);
  EXPECT_EQ(EventManager::Of(battle.runtime()).Napram, (engine::Vec2{}))
      << "the release was no swipe";

  // The same flick without a pause throws.
  input.InjectTouch(1, engine::TouchPhase::kBegan, {300, 200});
  battle.launch.Frames(2);
  input.InjectTouch(1, engine::TouchPhase::kEnded, {400, 300});
  battle.launch.Seconds(1.0);
  // The count includes the first touch, so exactly 1 also shows that the interrupted one added
  // nothing late.
  EXPECT_EQ(battle.Throws(), 1);
}

TEST(BattleOpening, RestartFromThePauseMenuBeginsAnewWithoutTheGate) {
  Battle battle({{"Tutorial", "was_showed"}});
  battle.launch.Seconds(8.0);
  battle.pause().Pause();
  battle.pause().Restart();
  battle.launch.Frames(2);
  // Restart is called with the pause menu up, so it has to set the clock running again as well as
  // reload the scene.
  EXPECT_EQ(battle.time_scale(), 1.0f);
  EXPECT_FALSE(battle.Shows("Gate"));
  EXPECT_EQ(battle.runtime().FindAllWithTag("Enemy").size(), 0u) << "the waves start again";
}

}  // namespace
}  // namespace gatehold
