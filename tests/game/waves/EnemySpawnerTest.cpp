/*
 * Checks the wave spawner's timetable, budget and boss steps against what the run journal records.
 * Waves builds a spawner with its pools, RunUntil advances the clock frame by frame, and Events
 * and Times read back what happened. Random draws are scripted where the tiers or the chosen pool
 * matter. Expected times are offsets from an origin, which is the spawner's first frame unless a
 * test passes its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/JournalJson.h"

#include "game/core/RunJournal.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKinds.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/Boss_Pool_Manager.h"
#include "game/waves/EnemyPoolManager.h"
#include "game/waves/EnemySpawner.h"
#include "platform/Random.h"
#include "platform/tween/TweenSystem.h"
#include "support/JsonPrinting.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

// The three positions differ so that a launch tells which one was used: the claw entry differs
// from the spawner only in y, the ratbarb entry only in x.
constexpr engine::Vec2 kSpawnerAt{10.5f, -3.0f};
constexpr engine::Vec2 kClawEntry{10.5f, -3.1f};
constexpr engine::Vec2 kRatbarbEntry{11.5f, -3.0f};

void Claw(engine::SceneObject& root) {
  root.AddComponent<Enemy>(enemy_kinds::kEnemyClaw);
}

// A boss stand-in that only counts its launches.
class StubBoss : public engine::Component {
 public:
  int launches = 0;
  StubBoss() {
    RegisterOperation("Become_Normal", [this] { ++launches; });
  }
};

// The wave spawner over bare claws: tier 1 is "ClawEnemySpawner" with its own entry point,
// every other tier one plain pool (two in tier 4) that launches at the spawner's position.
struct Waves {
  // Must stay declared before the journal reference: members are initialised in order of
  // declaration, and the journal is created from this launch's runtime.
  TestLaunch launch;
  RunJournal& journal;
  EnemySpawner* spawner = nullptr;
  std::vector<EnemyPoolManager*> tier4;

  explicit Waves(bool with_ratbarb = false)
      : journal(launch.runtime().AddSystem<RunJournal>(launch.runtime())) {
    engine::Runtime& runtime = launch.runtime();
    runtime.AddSystem<engine::TweenSystem>();
    runtime.Build([&] {
      engine::SceneObject& object = runtime.CreateObject("EnemySpawner");
      object.set_position(kSpawnerAt);
      // The spawner pointer has to be set before the loop below, since Tier reaches the pool lists
      // through it.
      spawner = &object.AddComponent<EnemySpawner>();
      for (int tier = 1; tier <= 6; ++tier) {
        // Two pools in tier 4 give the spawner a choice to draw. With one pool in each other tier,
        // a script needs no entry for them.
        int pools = tier == 4 ? 2 : 1;
        for (int i = 0; i < pools; ++i) {
          std::string name = tier == 1 ? "ClawEnemySpawner"
                                       : "Tier" + std::to_string(tier) + "_" + std::to_string(i);
          auto& pool = runtime.CreateObject(name, &object).AddComponent<EnemyPoolManager>();
          pool.claw_enemy = Claw;
          Tier(tier).push_back(engine::HandleOf(pool));
          if (tier == 4) tier4.push_back(&pool);
        }
      }
      engine::SceneObject& claw_entry = runtime.CreateObject("Claw_Spawn_Pos", &object);
      claw_entry.set_position(kClawEntry);
      spawner->Claw_Spawn_Pos = engine::HandleOf(claw_entry);
      engine::SceneObject& ratbarb_entry = runtime.CreateObject("ratbarb_spawn_position");
      ratbarb_entry.set_position(kRatbarbEntry);
      spawner->ratbarb_spawn_position = engine::HandleOf(ratbarb_entry);
      // Without this pool the handle stays empty, and a boss step logs an error and lets the chain
      // go on. With it, the chain waits for AfterBossLaunch.
      if (with_ratbarb) {
        auto& bosses = runtime.CreateObject("Ratbarb_Spawner").AddComponent<Boss_Pool_Manager>();
        bosses.claw_enemy = [](engine::SceneObject& root) { root.AddComponent<StubBoss>(); };
        spawner->Ratbarb_Spawner = engine::HandleOf(bosses);
      }
    });
  }

  // Takes tiers 1 to 6, as tier minus one indexes the array. The result is a reference into the
  // spawner, so pushing to it changes the spawner's own list.
  EnemySpawner::Pools& Tier(int tier) {
    EnemySpawner::Pools* tiers[] = {&spawner->enemy1, &spawner->enemy2, &spawner->enemy3,
                                    &spawner->enemy4, &spawner->enemy5, &spawner->enemy6};
    return *tiers[tier - 1];
  }
  // Runs until `t` seconds of game time.
  void RunUntil(double t) {
    // The small margin absorbs rounding in the summed frame times. Without it, a clock a hair
    // short of the target would run one frame too many.
    engine::Runtime& runtime = launch.runtime();
    while (runtime.clock().time() < t - 1e-6) runtime.Frame(1.0 / 60.0);
  }
  // Keeps timeline order, so the index of an entry is also its rank in time among events of that
  // name. Each call converts the entries anew, and a result does not grow as the run goes on.
  std::vector<nlohmann::json> Events(std::string_view event) const {
    std::vector<nlohmann::json> found;
    for (const auto& entry : journal.timeline())
      if (entry.event == event) found.push_back(app::ToJson(entry));
    return found;
  }
  std::vector<double> Times(std::string_view event) const {
    std::vector<double> times;
    for (const auto& entry : Events(event)) times.push_back(entry.at("t").get<double>());
    return times;
  }
};

// The spawner's first frame, from which its chain counts, is the first frame's time.
constexpr double kFirstFrame = 1.0 / 60.0;
// The journal keeps hundredths of a second.
constexpr double kJournalTolerance = 0.011;

// Expects game times counted from `origin`, by default the spawner's first frame.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 double origin = kFirstFrame) {
  // A fatal assertion leaves only this helper, not the calling test. It is needed here because the
  // loop indexes both lists by the length of the first.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], origin + expected[i], kJournalTolerance) << i;
}

// Gives launch times of one wave: Spaced(4.0, 6) is 4.0, 6.3, 8.6, 10.9, 13.2, 15.5. The default
// step is the time one slot takes.
std::vector<double> Spaced(double first, int count, double step = 2.3) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) times.push_back(first + step * i);
  return times;
}

TEST(EnemySpawner, TheFirstStepsFollowTheTableUpToTheWaveAfterTheFirstBoss) {
  Waves waves;
  // The only draws of these steps are the tiers of the first wave after the boss; the tier-1
  // waves have nothing to draw.
  waves.launch.runtime().random().Script({2, 1, 2, 1, 2, 1, 2, 1});
  waves.RunUntil(3.9);
  EXPECT_TRUE(waves.Events("wave").empty());
  EXPECT_EQ(BossMultiplicator::Of(waves.launch.runtime()).Multiplicator, 1);

  // Late enough for the sixth launch at 15.5 and well before the next wave at 20.8.
  waves.RunUntil(16.0);
  auto first = waves.Events("wave");
  ASSERT_EQ(first.size(), 1u);
  ExpectTimes({first[0]["t"].get<double>()}, {4.0});
  EXPECT_EQ(first[0]["difficulty"], 6);
  EXPECT_EQ(first[0]["slots"], 6);
  EXPECT_EQ(first[0]["tiers"], (std::vector<int>{1, 1, 1, 1, 1, 1}));
  ExpectTimes(waves.Times("launch"), Spaced(4.0, 6));
  auto launch = waves.Events("launch").front();
  EXPECT_EQ(launch["kind"], "EnemyClaw");
  EXPECT_EQ(launch["x"], 10.5);
  EXPECT_EQ(launch["y"], -3.1) << "the claws' own entry point";

  waves.RunUntil(80.0);
  auto steps = waves.Events("wave");
  ASSERT_EQ(steps.size(), 5u);
  // Each gap is slots times 2.3 plus a pause of 3.0: six slots give 16.8, so 4.0 leads to 20.8.
  // The fourth wave has seven slots, 19.1 in all, which puts the boss at 73.5. The wave after it
  // follows 3.0 later, at 76.5.
  ExpectTimes(waves.Times("wave"), {4.0, 20.8, 37.6, 54.4, 76.5});
  const int difficulties[] = {6, 7, 8, 9, 16};
  const int slots[] = {6, 6, 6, 7, 8};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i]["difficulty"], difficulties[i]) << i;
    EXPECT_EQ(steps[i]["slots"], slots[i]) << i;
  }
  EXPECT_EQ(steps[3]["tiers"], std::vector<int>(7, 1))
      << "the 2 left after the first pass go one per slot without raising a tier";

  auto bosses = waves.Events("boss");
  ASSERT_EQ(bosses.size(), 1u);
  ExpectTimes({bosses[0]["t"].get<double>()}, {73.5});
  EXPECT_EQ(bosses[0]["difficulty"], 10);
  EXPECT_EQ(bosses[0]["kind"], "Ratbarb");
  // The boss event carries the multiplicator from before the step raised it; it reads 2 only
  // afterwards.
  EXPECT_EQ(bosses[0]["m"], 1);
  EXPECT_TRUE(waves.launch.log().Contains(engine::log::Level::kError, "The battle has no Ratbarb"));
  EXPECT_EQ(BossMultiplicator::Of(waves.launch.runtime()).Multiplicator, 2)
      << "a scene without the pool does not stall";

  // Tiers up to 2 now; each top-up takes a slot's whole new tier from the budget.
  EXPECT_EQ(steps[4]["tiers"], (std::vector<int>{2, 2, 2, 1, 2, 1, 2, 1}));
  EXPECT_EQ(waves.spawner->current_powerOfEnemy, 2);
  EXPECT_EQ(waves.launch.runtime().random().scripted_left(), 0u);

  // Eight slots of 2.3 seconds, then the longer pause of 3.2.
  waves.RunUntil(99.0);
  ExpectTimes(waves.Times("wave"), {4.0, 20.8, 37.6, 54.4, 76.5, 76.5 + 8 * 2.3 + 3.2});
  EXPECT_EQ(waves.Events("wave").back()["difficulty"], 17);
}

TEST(EnemySpawner, ABossStepHoldsTheChainUntilAfterBossLaunch) {
  Waves waves(/*with_ratbarb=*/true);
  // Without a boss on the field the fifth wave would have come at 76.5, so still having four at 95
  // shows that the chain is held.
  waves.RunUntil(95.0);
  ASSERT_EQ(waves.Events("boss").size(), 1u);
  EnemyPool& bosses = *waves.spawner->Ratbarb_Spawner;
  engine::SceneObject& ratbarb = *bosses.claw_enemy_list.at(0);
  EXPECT_TRUE(ratbarb.active());
  EXPECT_EQ(ratbarb.position(), kRatbarbEntry);
  EXPECT_EQ(ratbarb.GetComponent<StubBoss>()->launches, 1);
  EXPECT_EQ(waves.Events("wave").size(), 4u) << "no wave while the boss is on the field";
  EXPECT_EQ(BossMultiplicator::Of(waves.launch.runtime()).Multiplicator, 1);

  // The test makes this call itself because the stub only counts launches and never reports back.
  // The multiplicator rises at once, while the next wave comes 3.0 seconds later.
  waves.spawner->AfterBossLaunch(true);
  EXPECT_EQ(BossMultiplicator::Of(waves.launch.runtime()).Multiplicator, 2);
  double called = waves.launch.runtime().clock().time();
  waves.RunUntil(called + 2.9);
  EXPECT_EQ(waves.Events("wave").size(), 4u);
  waves.RunUntil(called + 3.1);
  auto next = waves.Events("wave");
  ASSERT_EQ(next.size(), 5u);
  EXPECT_NEAR(next[4]["t"].get<double>(), called + 3.0, kJournalTolerance);
  EXPECT_EQ(next[4]["difficulty"], 16);
  EXPECT_EQ(next[4]["slots"], 8);
}

TEST(EnemySpawner, TheBossesComeInARotationOfFour) {
  Waves waves;
  waves.launch.Frames(1);
  // Called directly, six launches fit into one moment. No boss pool exists here, so none of them
  // holds the chain, and the fifth and sixth show the rotation starting again.
  for (int i = 0; i < 6; ++i) waves.spawner->LaunchBoss();
  std::vector<std::string> kinds;
  for (const auto& boss : waves.Events("boss")) kinds.push_back(boss["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Ratbarb", "Trol", "Witch_BOSS", "Tree_BOSS",
                                             "Ratbarb", "Trol"}));
  // The counter runs on past four instead of wrapping, so the rotation has to be derived from it.
  EXPECT_EQ(waves.spawner->cur_bos, 7);
}

TEST(EnemySpawner, EmptySlotsLaunchNothingButTakeTheirTimeAndPoolsArePickedAtRandom) {
  Waves waves;
  waves.launch.Frames(1);
  EnemySpawner& spawner = *waves.spawner;
  // Stops the chain begun in the first frame; otherwise its own first wave, due at 4.0, would mix
  // with the one generated by hand.
  spawner.StopTask("SpawnEnemyBegin");
  spawner.current_powerOfEnemy = 6;
  spawner.difficulty = 10;
  spawner.enemy_amount = 4;
  // Tier 6 for the first slot, tier 4 (the rest of the budget) for the second, from its
  // second pool.
  waves.launch.runtime().random().Script({6, 4, 1});
  // Times are counted from this call, not from the spawner's first frame, hence the explicit
  // origin below.
  double start = waves.launch.runtime().clock().time();
  spawner.GenerateWave();
  // A budget of 10 is used up by 6 and 4, which leaves tier 0 for the last two slots. Such a slot
  // has no pool, so its handle is empty.
  EXPECT_EQ(spawner.enemies_types, (std::vector<int32_t>{6, 4, 0, 0}));
  EXPECT_FALSE(spawner.EnemySpawning[2]);
  EXPECT_EQ(spawner.EnemySpawning[1].get(), waves.tier4[1]);

  // The next step (at difficulty 10, a boss) waits for all four slots and the pause after them.
  waves.RunUntil(start + 4 * 2.3 + 2.9);
  ExpectTimes(waves.Times("launch"), {0.0, 2.3}, start);
  EXPECT_TRUE(waves.Events("boss").empty());
  waves.RunUntil(start + 4 * 2.3 + 3.1);
  EXPECT_EQ(waves.Events("boss").size(), 1u);
}

}  // namespace
}  // namespace gatehold
