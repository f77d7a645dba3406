/*
 * Checks the bosses of a battle: their values at each multiplier, how they take damage and die,
 * and how their end brings the waves back. BossBattle sets up the game's spawner and pools but
 * stops the spawner's own chain, so a test launches a boss, scripts the random rolls, lets time
 * run and reads the journal of events, the run's Data and the multiplier. A boss's end normally
 * raises the multiplier by one and restarts the waves three seconds later. The witch is the
 * exception: that task falls to the beast she summons. Rolls must be scripted before the hit that
 * uses them.
 */
#include <gtest/gtest.h>

#include "content/battle/Hud.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

#include "content/battle/BossTemplates.h"
#include "content/battle/EnemySpawner.h"
#include "content/sounds/SoundBank.h"
#include "game/core/Data.h"
#include "game/enemies/Beast.h"
#include "game/enemies/Ratbarb.h"
#include "game/enemies/Tree_BOSS.h"
#include "game/enemies/Trol.h"
#include "game/enemies/Witch_BOSS.h"
#include "game/waves/BeastSpawner.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/Boss_Pool_Manager.h"
#include "game/waves/EnemySpawner.h"
#include "game/waves/TreeSpawner.h"
#include "game/waves/Trol_Pool_Manager.h"
#include "game/waves/Witch_BOSS_Pool_Manager.h"
#include "platform/Random.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenSystem.h"
#include "support/BattleFixture.h"

namespace gatehold {
namespace {

using testing::BattleFixture;

// Rolls handed to the runtime's random source ahead of a hit, so that its damage is exact: 100
// gives a plain hit, 0 a critical one.
constexpr int kNoCritRoll = 100;
constexpr int kCritRoll = 0;
constexpr double kDeathAnimation = 1.2;  // the content's death animation, which ends in Inactive

// Each boss has a multiplier at which its points, price, health and damage are all 0, and the
// values grow from there: the troll has 500 health at 2 and 500 * 5 = 2500 at 6. Ratbarb has a row
// of its own at 1, then 450 health per step of the multiplier, so 900 at 2 and 2250 at 5. Speed,
// target and attack delay do not depend on the multiplier.
TEST(BossValues, FollowTheMultiplierTable) {
  struct Case {
    const char* boss;
    int m;
    BossValues values;
    BossValues expected;
  };
  const Case cases[] = {
      {"Ratbarb", 0, Ratbarb::ValuesFor(0), {0, 0, 0, 0, 1.0f, -2.15f, 1.7f}},
      {"Ratbarb", 1, Ratbarb::ValuesFor(1), {100, 50, 200, 20, 1.0f, -2.15f, 1.7f}},
      {"Ratbarb", 2, Ratbarb::ValuesFor(2), {300, 160, 900, 80, 1.0f, -2.15f, 1.7f}},
      {"Ratbarb", 5, Ratbarb::ValuesFor(5), {750, 400, 2250, 200, 1.0f, -2.15f, 1.7f}},
      {"Trol", 1, Trol::ValuesFor(1), {0, 0, 0, 0, 1.0f, -1.5f, 1.3f}},
      {"Trol", 2, Trol::ValuesFor(2), {250, 150, 500, 55, 1.0f, -1.5f, 1.3f}},
      {"Trol", 6, Trol::ValuesFor(6), {1250, 750, 2500, 275, 1.0f, -1.5f, 1.3f}},
      {"Witch_BOSS", 2, Witch_BOSS::ValuesFor(2), {0, 0, 0, 0, 1.7f, 3.5f, 1.9f}},
      {"Witch_BOSS", 3, Witch_BOSS::ValuesFor(3), {250, 120, 800, 75, 1.7f, 3.5f, 1.9f}},
      {"Beast", 2, Beast::ValuesFor(2), {0, 0, 0, 0, 1.7f, -1.0f, 1.5f}},
      {"Beast", 3, Beast::ValuesFor(3), {250, 135, 550, 90, 1.7f, -1.0f, 1.5f}},
      {"Tree_BOSS", 3, Tree_BOSS::ValuesFor(3), {0, 0, 0, 0, 0.9f, 4.5f, 1.7f}},
      {"Tree_BOSS", 4, Tree_BOSS::ValuesFor(4), {350, 300, 1600, 0, 0.9f, 4.5f, 1.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.boss) + " at M = " + std::to_string(c.m));
    EXPECT_EQ(c.values.points, c.expected.points);
    EXPECT_EQ(c.values.price, c.expected.price);
    EXPECT_EQ(c.values.max_health, c.expected.max_health);
    EXPECT_EQ(c.values.dmg, c.expected.dmg);
    EXPECT_FLOAT_EQ(c.values.speed, c.expected.speed);
    EXPECT_FLOAT_EQ(c.values.target, c.expected.target);
    EXPECT_FLOAT_EQ(c.values.delay_between_attack, c.expected.delay_between_attack);
  }
}

// A battle with the game's own wave spawner, its pools and the bosses' templates, and a silent
// clip for every sound of the game. The spawner's own chain is held: tests launch the bosses.
struct BossBattle {
  BattleFixture battle;
  EnemySpawner* spawner = nullptr;

  explicit BossBattle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : battle(record) {
    auto* audio = battle.runtime().FindSystem<engine::AudioSystem>();
    for (const content::ClipRecipe& recipe : content::SoundBank())
      audio->AddClip(std::string(recipe.name), engine::synth::Silence(0.05));
    spawner = content::BuildEnemySpawner(battle.runtime(), nullptr).GetComponent<EnemySpawner>();
    // The spawner gets its first frame before its opening task is stopped; after that no wave
    // starts unless a boss's end brings one.
    battle.Frames(1);
    spawner->StopTask("SpawnEnemyBegin");
    Data::Of(battle.runtime()).CastleHealth = 1'000'000;  // a castle that outlasts every test
  }

  // Launches the boss of the rotation's place `cur_bos` at multiplier `m`, and runs a frame.
  void Launch(int cur_bos, int m) {
    // The place in the rotation and the multiplier are set before LaunchBoss, which goes by both.
    // Places 1 to 4 are Ratbarb, the troll, the witch and the tree.
    spawner->cur_bos = cur_bos;
    BossMultiplicator::Of(battle.runtime()).Multiplicator = m;
    spawner->LaunchBoss();
    battle.Frames(1);
  }

  // Gives the pool's first member, so the pool must already hold one and it must be of the type
  // asked for. Later launches reuse that member, which is why a reference taken once stays good
  // for a second launch.
  template <typename Boss, typename Pool>
  Boss& Member(const engine::Handle<Pool>& pool) {
    return *pool->claw_enemy_list.at(0)->template GetComponent<Boss>();
  }
  Ratbarb& ratbarb() { return Member<Ratbarb>(spawner->Ratbarb_Spawner); }
  Trol& trol() { return Member<Trol>(spawner->Trol_Spawner); }
  Witch_BOSS& witch() { return Member<Witch_BOSS>(spawner->Witch_BOSS_Spawner); }
  Tree_BOSS& tree() { return Member<Tree_BOSS>(spawner->Tree_Spawner); }
  // The beasts' pool is found by its object's name, inactive objects included, rather than through
  // a handle of the spawner.
  BeastSpawner& beasts() {
    return *battle.runtime()
                .FindIncludingInactive(content::kBeastPool)
                ->GetComponent<BeastSpawner>();
  }
  Beast& beast() { return *beasts().claw_enemy_list.at(0)->GetComponent<Beast>(); }

  // Stops a boss's walk and puts it at `at`.
  void Place(engine::SceneObject& boss, engine::Vec2 at) {
    // The tweens go first, since a walk still under way would move the boss on from its new place.
    battle.runtime().FindSystem<engine::TweenSystem>()->CancelAll(boss);
    boss.set_position(at);
  }
  // Counts the waves since the battle began, not since the last call.
  size_t Waves() const { return battle.Events("wave").size(); }
  // Reading also empties the journal, so each call returns just the sounds since the one before.
  std::vector<std::string> Sounds() {
    std::vector<std::string> lines = battle.audio().JournalLines();
    battle.audio().ClearJournal();
    return lines;
  }
};

// Both words must stand in the same line, so a line about the clip that is not a play does not
// count.
bool Played(const std::vector<std::string>& lines, std::string_view clip) {
  for (const std::string& line : lines)
    if (line.find("play") != std::string::npos && line.find(clip) != std::string::npos) return true;
  return false;
}

// A hero projectile dropped onto the field.
engine::SceneObject& Drop(BattleFixture& battle, engine::Vec2 at) {
  engine::SceneObject& ball = battle.runtime().CreateObject("Axe");
  ball.set_tag("Weapon");
  ball.set_position(at);
  // The ball is given no velocity; as a rigid body it falls onto whatever lies below its starting
  // point.
  ball.AddComponent<engine::RigidBody>();
  ball.AddComponent<engine::CircleCollider>(0.2f);
  return ball;
}

TEST(Ratbarb, ItsArmourTakesOneACriticalRollMultipliesIt) {
  struct Case {
    float crit_power;
    int roll;
    int shown;
  };
  // Armour lets through 1 damage, and a critical roll multiplies it by the power with the fraction
  // cut off: 1.75 gives 1 and 2.6 gives 2, where rounding would give 2 and 3.
  const Case cases[] = {{3.0f, kNoCritRoll, 1},
                        {1.75f, kCritRoll, 1},
                        {2.0f, kCritRoll, 2},
                        {2.6f, kCritRoll, 2},
                        {3.0f, kCritRoll, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("power " + std::to_string(c.crit_power) + ", roll " + std::to_string(c.roll));
    // Sound has to be switched on in the record, because an empty switch counts as off and the
    // armour's clip would not be heard.
    BossBattle bosses({{"Sound_State", "ON"}});
    bosses.Launch(1, 1);
    Ratbarb& ratbarb = bosses.ratbarb();
    ratbarb.crit_power = c.crit_power;
    // Throws away the sounds of the launch, so the check below hears the armour hit alone.
    bosses.Sounds();
    bosses.battle.runtime().random().Script(c.roll);
    ratbarb.ArmorHit();
    EXPECT_EQ(bosses.battle.ShownNumbers(), std::vector<std::string>{std::to_string(c.shown)});
    EXPECT_EQ(ratbarb.current_healt, 200 - c.shown);
    EXPECT_TRUE(Played(bosses.Sounds(), content::clip::kRatbarbArmor));
  }
}

TEST(Ratbarb, AProjectileOnItsArmourDoesOneOnAWeakPartTheHerosDamage) {
  BossBattle bosses;
  // The battle holds no BossMultiplicator: the first boss meets the spawner's M of 1.
  bosses.spawner->LaunchBoss();
  bosses.battle.Frames(1);
  EXPECT_EQ(bosses.battle.Events("boss").back()["m"], 1);
  Ratbarb& ratbarb = bosses.ratbarb();
  constexpr engine::Vec2 at{0.0f, -3.0f};
  // The boss is held still at a known point, so the offsets of the two balls decide which part
  // they strike.
  bosses.Place(ratbarb.object(), at);

  // Onto the breastplate, then down past its front onto the bare belly.
  bosses.battle.runtime().random().Script(kNoCritRoll);
  engine::SceneObject& on_armour = Drop(bosses.battle, at + engine::Vec2{0.45f, 4.0f});
  bosses.battle.Seconds(1.0);
  EXPECT_FALSE(on_armour.active());
  EXPECT_EQ(ratbarb.current_healt, 199);

  bosses.battle.runtime().random().Script(kNoCritRoll);
  engine::SceneObject& on_belly = Drop(bosses.battle, at + engine::Vec2{-0.4f, 3.0f});
  bosses.battle.Seconds(1.0);
  EXPECT_FALSE(on_belly.active());
  // 199 - 28 = 171. If the ball had touched the armour on its way, one more point would be gone.
  EXPECT_EQ(ratbarb.current_healt, 199 - ratbarb.dmg_taken) << "and no armour hit besides";
  EXPECT_EQ(ratbarb.dmg_taken, 28);
}

TEST(Ratbarb, DiesOncePerLaunchThoughHitsGoOnAndCountsItsOwnBoss) {
  BossBattle bosses;
  bosses.Launch(1, 1);
  Ratbarb& ratbarb = bosses.ratbarb();
  Data& data = bosses.battle.data();
  // One roll for each of the two hits that follow.
  bosses.battle.runtime().random().Script({kNoCritRoll, kNoCritRoll});
  // More than the 200 health Ratbarb has at a multiplier of 1, so this hit kills; the armour hit
  // after it must neither pay nor count a second time.
  ratbarb.TakeDmg(250);
  ratbarb.ArmorHit();
  EXPECT_EQ(ratbarb.current_healt, 200 - 250 - 1) << "the armour stays solid while it dies";
  EXPECT_EQ(bosses.battle.ShownNumbers(), (std::vector<std::string>{"250", "1"}));
  EXPECT_EQ(data.boss_slayed, 1);
  EXPECT_EQ(data.monsters_slayed, 0);
  EXPECT_EQ(data.diamonds_collected, 50);
  EXPECT_EQ(data.points_collected, 100);
  ASSERT_EQ(bosses.battle.Events("boss_down").size(), 1u);
  EXPECT_EQ(bosses.battle.Events("boss_down")[0]["kind"], "Ratbarb");

  // The extra 0.05 s carries the test just past the end of the animation, when the boss has become
  // inactive.
  bosses.battle.Seconds(kDeathAnimation + 0.05);
  EXPECT_FALSE(ratbarb.object().active());
  EXPECT_EQ(BossMultiplicator::Of(bosses.battle.runtime()).Multiplicator, 2)
      << "raised once, by itself";
  // Read slightly after the real end of the boss, which the tolerance on the wave's time allows
  // for.
  double ended = bosses.battle.now();
  bosses.battle.Seconds(3.05);
  ASSERT_EQ(bosses.Waves(), 1u);
  EXPECT_NEAR(bosses.battle.Events("wave")[0]["t"].get<double>(), ended + 3.0, 0.05);

  // Its next launch finds it whole, with the values of the new multiplier.
  bosses.Launch(1, 5);
  // 450 * 5 = 2250, with nothing left of the negative health it died with.
  EXPECT_EQ(ratbarb.current_healt, 2250);
  EXPECT_FALSE(ratbarb.dead_now());
}

TEST(Trol, AtTwoPaysAndBringsTheWavesBackThreeSecondsAfterItsEndWithMThree) {
  BossBattle bosses;
  bosses.Launch(2, 2);
  Trol& trol = bosses.trol();
  auto boss = bosses.battle.Events("boss").back();
  EXPECT_EQ(boss["kind"], "Trol");
  EXPECT_EQ(boss["m"], 2);
  EXPECT_EQ(trol.current_healt, 500);
  EXPECT_EQ(trol.dmg, 55);

  bosses.battle.runtime().random().Script(kNoCritRoll);
  // Exactly the troll's health at a multiplier of 2, so reaching 0 is enough to kill it.
  trol.TakeDmg(500);
  EXPECT_FALSE(trol.me->solid());
  EXPECT_EQ(bosses.battle.data().boss_slayed, 1);
  EXPECT_EQ(bosses.battle.data().diamonds_collected, 150);
  EXPECT_EQ(bosses.battle.data().points_collected, 250);
  EXPECT_TRUE(bosses.battle.launch().log().Contains(engine::log::Level::kInfo, "DMG - 500"));
  EXPECT_TRUE(bosses.battle.launch().log().Contains(engine::log::Level::kInfo, "After crit 500"));

  bosses.battle.Seconds(kDeathAnimation + 0.05);
  EXPECT_EQ(BossMultiplicator::Of(bosses.battle.runtime()).Multiplicator, 3);
  double ended = bosses.battle.now();
  // Looks on both sides of the three seconds: no wave after 2.9 s, one after 3.1 s.
  bosses.battle.Seconds(2.9);
  EXPECT_EQ(bosses.Waves(), 0u);
  bosses.battle.Seconds(0.2);
  ASSERT_EQ(bosses.Waves(), 1u);
  EXPECT_NEAR(bosses.battle.Events("wave")[0]["t"].get<double>(), ended + 3.0, 0.05);
}

TEST(TreeBoss, CallsUpAMinionAtEveryAttackForAsLongAsItLives) {
  BossBattle bosses;
  bosses.Launch(4, 4);
  Tree_BOSS& tree = bosses.tree();
  // Half a unit short of its target, which at a speed of 0.9 takes about 0.56 s to walk.
  bosses.Place(tree.object(), {tree.target + 0.5f, -3.0f});
  // Placing the tree cancelled its walk, so it has to be set going again.
  tree.Become_Normal();
  auto minions = [&] {
    size_t count = 0;
    for (const auto& launch : bosses.battle.Events("launch"))
      if (launch["kind"] == "Tree_Beast") ++count;
    return count;
  };
  // A walk of 0.56 s, a first attack one period after arrival, then one every 1.7 s, each
  // calling its minion 0.7 s into the attack.
  bosses.battle.Seconds(0.56 + 1.7 + 4 * 1.7 + 0.7 + 0.2);
  EXPECT_EQ(minions(), 5u);
  EXPECT_NEAR(bosses.battle.Events("launch").back()["x"].get<double>(),
              tree.spawn_pos->position().x, 0.01);
  // The minions may well hit the castle in this time, so the hits are told apart by kind.
  for (const auto& hit : bosses.battle.Events("castle_hit"))
    EXPECT_NE(hit["kind"], "Tree_BOSS") << "the tree itself never strikes the castle";

  bosses.battle.runtime().random().Script(kNoCritRoll);
  tree.TakeDmg(5000);
  // Long enough for the sixth attack and its minion at about 11.46 s, had the tree lived.
  bosses.battle.Seconds(3.0);
  EXPECT_EQ(minions(), 5u);
}

TEST(WitchBoss, SummonsOneBeastWhoseEndAloneBringsTheWavesBackAndKeepsHerFirstValues) {
  BossBattle bosses;
  bosses.Launch(3, 3);
  Witch_BOSS& witch = bosses.witch();
  EXPECT_EQ(witch.max_health, 800);
  EXPECT_EQ(witch.dmg, 75);
  // Walk from her entry to 3.5 at 1.7 a second, then one period until her first throw.
  bosses.battle.Seconds((11.5 - 3.5) / 1.7 + 1.9 + 0.9);
  Beast& beast = bosses.beast();
  ASSERT_TRUE(beast.object().active()) << "her first attack summons it";
  EXPECT_EQ(beast.object().parent(), nullptr) << "it leaves its pool's object";
  EXPECT_EQ(beast.max_health, 550);
  // Longer than her attack period of 1.9 s, so she has had the chance to attack again while the
  // beast is alive.
  bosses.battle.Seconds(2.0);
  EXPECT_EQ(bosses.beasts().claw_enemy_list.size(), 1u) << "one beast while hers fights";

  bosses.battle.runtime().random().Script(kNoCritRoll);
  witch.TakeDmg(1000);
  EXPECT_EQ(bosses.battle.data().monsters_slayed, 1) << "a common kill";
  EXPECT_EQ(bosses.battle.data().boss_slayed, 0);
  // Well past the three seconds after which another boss's end would have started a wave.
  bosses.battle.Seconds(kDeathAnimation + 3.5);
  EXPECT_FALSE(witch.object().active());
  EXPECT_EQ(bosses.Waves(), 0u) << "her end brings nothing back";
  EXPECT_EQ(BossMultiplicator::Of(bosses.battle.runtime()).Multiplicator, 3);

  bosses.battle.runtime().random().Script(kNoCritRoll);
  beast.TakeDmg(1000);
  // The beast does what the witch's death did not: it counts as a slain boss, raises the
  // multiplier from 3 to 4 and restarts the waves.
  bosses.battle.Seconds(kDeathAnimation + 3.05);
  EXPECT_EQ(bosses.Waves(), 1u);
  EXPECT_EQ(BossMultiplicator::Of(bosses.battle.runtime()).Multiplicator, 4);
  EXPECT_EQ(bosses.battle.data().boss_slayed, 1);

  // The next witch is the same one with the same values; felled on her walk, before any throw,
  // she still leaves her beast behind, so the waves can come back.
  bosses.Launch(3, 4);
  EXPECT_EQ(witch.max_health, 800);
  EXPECT_EQ(witch.dmg, 75);
  EXPECT_EQ(witch.current_healt, 800);
  bosses.battle.Seconds(1.0);
  bosses.battle.runtime().random().Script(kNoCritRoll);
  // Above her 800 health, so she dies on the walk; it would have taken her about 4.7 s to arrive.
  witch.TakeDmg(1000);
  bosses.battle.Frames(2);
  EXPECT_TRUE(beast.object().active());
  // This comes to 1100, or 550 * (4 - 2): the beast follows the new multiplier although the witch
  // keeps her values from 3.
  EXPECT_EQ(beast.max_health, 550 * 4 - 1100);
}

TEST(BossBanner, ShowsTheLatestBossStandingByNameWithTheHealthItHasLeft) {
  BossBattle bosses;
  content::BuildHud(bosses.battle.runtime());
  bosses.battle.Frames(1);
  engine::Runtime& runtime = bosses.battle.runtime();
  // An absent banner reads as an empty name, which lets the same check serve for no boss at all
  // and for the last one fallen.
  auto shown = [&]() -> std::string {
    engine::SceneObject* panel = runtime.Find("BossBannerPanel");
    return panel ? runtime.Find("BossName")->GetComponent<engine::Text>()->text : "";
  };
  // To be called while the banner is up, since the slider is used without a check that it was
  // found.
  auto health = [&] { return runtime.Find("BossHealth")->GetComponent<engine::Slider>()->value(); };
  EXPECT_EQ(shown(), "") << "no boss, no banner";

  bosses.Launch(3, 3);
  EXPECT_EQ(shown(), "The Witch");
  EXPECT_FLOAT_EQ(health(), 1.0f);
  runtime.random().Script(kNoCritRoll);
  bosses.witch().TakeDmg(200);
  bosses.battle.Frames(1);
  // 800 - 200 = 600 of 800 health left.
  EXPECT_FLOAT_EQ(health(), 0.75f);

  bosses.battle.Seconds((11.5 - 3.5) / 1.7 + 1.9 + 0.9);
  ASSERT_TRUE(bosses.beast().object().active());
  EXPECT_EQ(shown(), "The Witch's Beast") << "the latest boss on the field";
  runtime.random().Script(kNoCritRoll);
  bosses.beast().TakeDmg(1000);
  bosses.battle.Frames(1);
  EXPECT_EQ(shown(), "The Witch") << "back to the one still standing";
  // The witch's own share is shown again, untouched by the damage the beast took.
  EXPECT_FLOAT_EQ(health(), 0.75f);
  runtime.random().Script(kNoCritRoll);
  bosses.witch().TakeDmg(1000);
  // A single frame after the killing hit, long before the death animation is over: the banner goes
  // by whether the boss still stands, not by whether its object is active.
  bosses.battle.Frames(1);
  EXPECT_EQ(shown(), "");
}

TEST(Bosses, OneBelowTheirRotationsMultiplierDieAtTheirFirstHitAndPayNothing) {
  struct Case {
    const char* kind;
    int cur_bos;
    int m;
  };
  // Each multiplier here is the one whose values are all 0, so a hit of 1 takes the health from 0
  // to -1 and kills. The beast has no place in the rotation, and its 0 in that column is not used.
  const Case cases[] = {{"Ratbarb", 1, 0},
                        {"Trol", 2, 1},
                        {"Witch_BOSS", 3, 2},
                        {"Tree_BOSS", 4, 3},
                        {"Beast", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BossBattle bosses;
    if (std::string_view(c.kind) == "Beast") {
      BossMultiplicator::Of(bosses.battle.runtime()).Multiplicator = c.m;
      // The beast is launched straight from its own pool, with the multiplier set beforehand just
      // as Launch does for the others.
      bosses.beasts().LaunchEnemy({6.0f, -3.0f}, true);
      bosses.battle.Frames(1);
    } else {
      bosses.Launch(c.cur_bos, c.m);
    }
    bosses.battle.runtime().random().Script(kNoCritRoll);
    std::string_view kind = c.kind;
    if (kind == "Ratbarb") bosses.ratbarb().TakeDmg(1);
    if (kind == "Trol") bosses.trol().TakeDmg(1);
    if (kind == "Witch_BOSS") bosses.witch().TakeDmg(1);
    if (kind == "Tree_BOSS") bosses.tree().TakeDmg(1);
    if (kind == "Beast") bosses.beast().TakeDmg(1);
    // No frame runs between the hit and this check, so the death has to be recorded within TakeDmg
    // itself.
    auto down = bosses.battle.Events("boss_down");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0]["kind"], c.kind);
    EXPECT_EQ(bosses.battle.data().diamonds_collected, 0);
    EXPECT_EQ(bosses.battle.data().points_collected, 0);
  }
}

}  // namespace
}  // namespace gatehold
