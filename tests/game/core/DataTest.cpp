/*
 * Checks how the run state of a battle is set up from the player record, how it takes castle
 * damage and how it settles the run at the end. Battle builds a small scene around a Data
 * component, wires its handles and runs a frame; the tests then call Data's methods and read the
 * labels, objects and record they change. The castle's health and the hero's damage are read
 * through Data::Of for the runtime, the other values from the component itself. Damage that brings
 * the health to zero starts the destruction, whose events lead on to the results.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/CastleDestroyer.h"
#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Time_Handler.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

// The run state of a battle scene with its clock, labels, castles and end screens.
struct Battle {
  TestLaunch launch;
  // These pointers refer to objects of the runtime's scene and are filled in when scene 1 is
  // built, so they are null before LoadScene and hold only as long as that scene does.
  Data* data = nullptr;
  Time_Handler* clock = nullptr;
  engine::Text* health_label = nullptr;
  engine::Text* diamond_label = nullptr;
  std::array<engine::SceneObject*, 7> castles{};
  engine::SceneObject* destruction = nullptr;
  engine::SceneObject* results = nullptr;

  explicit Battle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : launch(record) {
    engine::Runtime& runtime = launch.runtime();
    // The scene builder captures the this pointer and writes into the fields, so a Battle has to
    // stay where it was constructed.
    runtime.RegisterScene(1, [this](engine::Runtime& scene) {
      clock = &scene.CreateObject("Clock").AddComponent<Time_Handler>();
      health_label = &scene.CreateObject("Health").AddComponent<engine::Text>();
      diamond_label = &scene.CreateObject("Diamonds").AddComponent<engine::Text>();
      destruction = &scene.CreateObject("CastleDestroy");
      destruction->SetActive(false);
      results = &scene.CreateObject("Results");
      results->SetActive(false);
      engine::SceneObject& holder = scene.CreateObject("Data");
      data = &holder.AddComponent<Data>();
      // One castle for each level from 0 to 6. All start inactive, so an active one shows which
      // level Data picked.
      for (int level = 0; level < 7; ++level) {
        castles[level] = &scene.CreateObject("Castle" + std::to_string(level));
        castles[level]->SetActive(false);
        data->castles[level] = engine::HandleOf(*castles[level]);
      }
      data->time_handler = engine::HandleOf(*clock);
      data->textCastlHealth = engine::HandleOf(*health_label);
      data->curr_diam_text = engine::HandleOf(*diamond_label);
      data->CastleDestroy = engine::HandleOf(*destruction);
      data->after_death_menu = engine::HandleOf(*results);
    });
    // The handles are all set while the scene is built, before this first frame runs, so Data
    // finds its labels and castles when it starts.
    runtime.LoadScene(1);
    launch.Frames(1);
  }
};

TEST(RunState, AFreshRecordGivesTheLevelZeroBattle) {
  Battle battle;
  Data& data = *battle.data;
  EXPECT_EQ(Data::Of(battle.launch.runtime()).instance.get(), &data);
  EXPECT_EQ(Data::Of(battle.launch.runtime()).CastleHealth, 100);
  EXPECT_EQ(data.max_stamina, 100);
  EXPECT_EQ(data.st_regen, 15);
  EXPECT_EQ(data.crit_chance, 0);
  EXPECT_FLOAT_EQ(data.crit_power, 1.25f);
  EXPECT_EQ(Data::Of(battle.launch.runtime()).heroDmg, 28);
  EXPECT_TRUE(battle.castles[0]->active());
  EXPECT_EQ(battle.health_label->text, "100");
  EXPECT_EQ(battle.diamond_label->text, "0");
}

TEST(RunState, LevelsOfTheChosenHeroSetTheBattle) {
  // Levels are stored in two steps: cur_castle names the entry that holds the castle's level. Here
  // that gives level 3, so 600 health and castles[3], while the weapon's level 6 gives 90 damage.
  Battle battle({{"HeroChoosen", 5},
                 {"cur_castle", "boom-boom_castle"},
                 {"boom-boom_castle", 3},
                 {"cur_weapon", "boom-boom_weapon"},
                 {"boom-boom_weapon", 6},
                 {"cur_crit_power", "boom-boom_crit_power"},
                 {"boom-boom_crit_power", 9}});
  EXPECT_EQ(Data::Of(battle.launch.runtime()).CastleHealth, 600);
  EXPECT_TRUE(battle.castles[3]->active());
  EXPECT_FALSE(battle.castles[0]->active());
  EXPECT_EQ(Data::Of(battle.launch.runtime()).heroDmg, 90);
  EXPECT_FLOAT_EQ(battle.data->crit_power, 3.0f) << "a level of 9 is clamped to 6";
}

TEST(RunState, AHitToExactlyZeroStartsTheDefeatAndTheLabelNeverGoesNegative) {
  Battle battle;
  // From 100 health, 60 leaves 40 and nothing happens yet; the next 40 lands on exactly 0, which
  // already counts as defeat.
  battle.data->CastleDmg(60);
  EXPECT_EQ(battle.health_label->text, "40");
  EXPECT_FALSE(battle.destruction->active());
  battle.data->CastleDmg(40);
  EXPECT_TRUE(battle.data->death);
  EXPECT_TRUE(battle.destruction->active());
  EXPECT_EQ(battle.health_label->text, "0");
  battle.data->CastleDmg(25);
  // The stored health does go on below zero, 0 - 25 = -25; only the label is held at 0.
  EXPECT_EQ(Data::Of(battle.launch.runtime()).CastleHealth, -25);
  EXPECT_EQ(battle.health_label->text, "0");
}

// One finished run: its length and points, the best score on record before it, and the score and
// two texts expected after it.
struct ScoreCase {
  int seconds;
  int points;
  int stored_best;
  int score;
  const char* current_text;
  const char* best_text;
};

// The score is the points times one more than the whole minutes survived: 59 s gives 120 * 1 =
// 120, and 125 s gives 120 * 3 = 360. Equalling the stored best is not a new record, and neither
// is a score of 0 on an empty record.
TEST(RunState, TheEndOfTheRunBanksDoubledDiamondsAndKeepsTheBestScore) {
  const ScoreCase cases[] = {
      {59, 120, 0, 120, "NEW RECORD", "120"},
      {125, 120, 0, 360, "NEW RECORD", "360"},
      {125, 120, 360, 360, "360", "360"},
      {10, 0, 0, 0, "0", "0"},
  };
  for (const ScoreCase& c : cases) {
    Battle battle({{"Diamonds", 7}, {"Max_Points", c.stored_best}});
    battle.launch.Seconds(c.seconds);
    // The 15 diamonds of the run are doubled to 30 before they join the 7 already in the bank,
    // which makes 37.
    battle.data->diamonds_collected = 15;
    battle.data->points_collected = c.points;
    battle.data->CastleDestroyed();
    EXPECT_EQ(battle.launch.runtime().clock().time_scale(), 0.0f);
    EXPECT_TRUE(battle.results->active());
    EXPECT_EQ(battle.data->diamonds_collected, 30);
    EXPECT_EQ(battle.launch.record().GetInt("Diamonds"), 37);
    EXPECT_EQ(battle.data->points_collected, c.score) << c.seconds;
    EXPECT_EQ(battle.launch.record().GetInt("Max_Points"), std::max(c.score, c.stored_best));
    EXPECT_EQ(battle.data->curr_points_str, c.current_text);
    EXPECT_EQ(battle.data->max_points_str, c.best_text);
  }
}

// A balance or a run near the 32-bit limit stops there instead of overflowing.
TEST(RunState, BankAndScoreSaturateAtTheLimit) {
  Battle battle({{"Diamonds", INT_MAX - 10}, {"Max_Points", 5}});
  battle.launch.Seconds(125.0);
  // Twice this amount is one more than INT_MAX, the smallest value whose doubling overflows. The
  // points overflow as well, since 125 s multiplies them by 3.
  battle.data->diamonds_collected = INT_MAX / 2 + 1;
  battle.data->points_collected = INT_MAX / 2;
  battle.data->CastleDestroyed();
  EXPECT_EQ(battle.data->diamonds_collected, INT_MAX);
  EXPECT_EQ(battle.launch.record().GetInt("Diamonds"), INT_MAX);
  EXPECT_EQ(battle.data->points_collected, INT_MAX);
  EXPECT_EQ(battle.launch.record().GetInt("Max_Points"), INT_MAX);
  // Doubling the diamonds, adding them to the balance and multiplying the points each pass the
  // limit here, hence at least three messages.
  EXPECT_GE(battle.launch.log().Count("instead of overflowing"), 3);
}

TEST(RunState, TheDestructionAnimationsEventsHideAndThenEndTheRun) {
  Battle battle;
  engine::Runtime& runtime = battle.launch.runtime();
  engine::SceneObject& hero = runtime.CreateObject("Hero");
  // The destroyer is given no handle to the hero, so the hero carries its tag, while the spawner
  // is handed over directly below.
  hero.set_tag("Player");
  engine::SceneObject& spawner = runtime.CreateObject("EnemySpawner");
  auto& destroyer = battle.destruction->AddComponent<CastleDestroyer>();
  destroyer.dat = engine::HandleOf(*battle.data);
  destroyer.castle = engine::HandleOf(*battle.castles[0]);
  destroyer.EnemySpawner = engine::HandleOf(spawner);
  // Exactly the castle's full health, which activates the destruction object; the frame after it
  // runs before the operations are called by name, in the order the animation would call them.
  battle.data->CastleDmg(100);
  battle.launch.Frames(1);
  battle.destruction->CallOperation("HideCastle");
  EXPECT_FALSE(battle.castles[0]->active());
  battle.destruction->CallOperation("HideHeroEnemy");
  EXPECT_FALSE(hero.active());
  EXPECT_FALSE(spawner.active());
  battle.destruction->CallOperation("Destroy");
  EXPECT_TRUE(battle.results->active());
}

}  // namespace
}  // namespace gatehold
