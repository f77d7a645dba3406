/*
 * Plays whole throws through the HeroBattle scene and checks stamina, exhaustion, recovery, the
 * stamina bar and the throws written to the run journal. A swipe reaches the shooter through the
 * input's events, but its outcome takes some frames, so the tests let time pass with Throw,
 * Seconds or UntilExhausted before they count. The exhausted state is kept twice, in the shooter
 * and in the input, and the two have to agree. Where exact stamina matters, stRegen is set to zero
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HeroBattle.h"

namespace gatehold {
namespace {

using testing::HeroBattle;

// Runs frames until the shooter is exhausted; false if it never is within a second.
bool UntilExhausted(HeroBattle& battle) {
  // The flag is read before each of the 60 frames, so a shooter already exhausted costs no time;
  // the return reads it once more after the last.
  for (int frame = 0; frame < 60; ++frame) {
    if (battle.shooter->exhausted) return true;
    battle.launch.Frames(1);
  }
  return battle.shooter->exhausted;
}

TEST(Shoot, EachThrowCostsTwentyThreeAndTheFifthExhausts) {
  HeroBattle battle;
  Shoot& shooter = *battle.shooter;
  ASSERT_FLOAT_EQ(shooter.stamina, 100.0f);
  EXPECT_FLOAT_EQ(battle.bar->max_value(), 100.0f);
  // Without regeneration the sums are exact: 100 - 23 = 77, then 54, 31 and 8. The fifth throw
  // finds 8, too little for its cost, and leaves 0 rather than -15.
  shooter.stRegen = 0.0f;

  for (float expected : {77.0f, 54.0f, 31.0f, 8.0f}) {
    battle.Throw();
    EXPECT_FLOAT_EQ(shooter.stamina, expected);
    EXPECT_FLOAT_EQ(battle.bar->value(), expected);
    EXPECT_FALSE(shooter.exhausted);
  }
  EXPECT_EQ(battle.Count("throw"), 4);

  // Swipe instead of Throw, so that the moment between the release and the exhaustion can be seen.
  battle.launch.Swipe({300, 200}, {450, 350});
  EXPECT_TRUE(shooter.start_exhaust_animation);
  EXPECT_FLOAT_EQ(shooter.stamina, 0.0f);
  ASSERT_TRUE(UntilExhausted(battle));
  EXPECT_EQ(battle.Count("throw"), 5) << "the last throw is still made";
  EXPECT_EQ(battle.Count("exhausted"), 1);
  EXPECT_TRUE(battle.input().exhausted);
  EXPECT_EQ(battle.bar->fill()->color, Shoot::kExhaustedFill);
  battle.launch.Seconds(1.0);
  EXPECT_EQ(battle.animator().current_state(), "Tired");

  battle.Throw();
  EXPECT_EQ(battle.Count("throw"), 5) << "an exhausted hero throws nothing";
}

TEST(Shoot, StaminaOfExactlyTwentyThreeIsTooLittle) {
  // At 23 the throw exhausts the hero, at 23.5 it does not. Either way that one throw is made.
  for (float before : {23.0f, 23.5f}) {
    HeroBattle battle;
    battle.shooter->stRegen = 0.0f;
    battle.shooter->stamina = before;
    battle.Throw();
    EXPECT_EQ(battle.shooter->exhausted, before <= 23.0f) << before;
    EXPECT_EQ(battle.Count("throw"), 1) << before;
  }
}

// Exhaustion divides the regeneration by 1.8, from 15 to about 8.33 a second, for three seconds of
// game time. The checks come at 1.0 + 1.9 = 2.9 s, still exhausted, and at 3.05 s, recovered. The
// two paused seconds in the second round must not count towards them.
TEST(Shoot, RecoveryComesAfterThreeSecondsOfGameTimeAndWaitsForAPause) {
  for (bool pause : {false, true}) {
    HeroBattle battle;
    Shoot& shooter = *battle.shooter;
    shooter.stamina = 10.0f;
    battle.launch.Swipe({300, 200}, {450, 350});
    ASSERT_TRUE(UntilExhausted(battle));
    EXPECT_NEAR(shooter.stRegen, 15.0f / 1.8f, 1e-4f);

    // The gain is measured from here and not from zero, as some stamina may already have come back
    // since the release.
    float at_exhaustion = shooter.stamina;
    battle.launch.Seconds(1.0);
    EXPECT_NEAR(shooter.stamina - at_exhaustion, 15.0f / 1.8f, 0.2f) << "the slower rate";
    if (pause) {
      battle.launch.runtime().clock().set_time_scale(0.0f);
      battle.launch.Seconds(2.0);
      battle.launch.runtime().clock().set_time_scale(1.0f);
    }
    battle.launch.Seconds(1.9);
    EXPECT_TRUE(shooter.exhausted) << "pause " << pause;
    EXPECT_TRUE(battle.input().exhausted) << "pause " << pause;

    battle.launch.Seconds(0.15);
    EXPECT_FALSE(shooter.exhausted) << "pause " << pause;
    EXPECT_FALSE(battle.input().exhausted) << "pause " << pause;
    EXPECT_EQ(battle.Count("recovered"), 1);
    EXPECT_EQ(battle.bar->fill()->color, Shoot::kRecoveredFill);
    EXPECT_NEAR(shooter.stRegen, 15.0f, 1e-4f);
    battle.launch.Frames(1);
    EXPECT_EQ(battle.animator().current_state(), "Idle");

    float before = shooter.stamina;
    battle.launch.Seconds(1.0);
    EXPECT_NEAR(shooter.stamina - before, 15.0f, 0.3f) << "the full rate again";
    // Ten seconds at 15 would add 150, far more than is missing, so this reaches the cap.
    battle.launch.Seconds(10.0);
    EXPECT_EQ(shooter.stamina, 100.0f) << "never above the maximum";
  }
}

TEST(Shoot, RecoverFuncEndsTheRefusalButLeavesTheSlowerRegeneration) {
  HeroBattle battle;
  Shoot& shooter = *battle.shooter;
  shooter.stamina = 10.0f;
  battle.launch.Swipe({300, 200}, {450, 350});
  ASSERT_TRUE(UntilExhausted(battle));
  // Called by name, it clears the flag in the shooter and in the input but leaves the rate and the
  // bar's colour as exhaustion set them. The timed recovery tested above restores those as well.
  battle.hero->CallOperation("RecoverFunc");
  EXPECT_FALSE(shooter.exhausted);
  EXPECT_FALSE(battle.input().exhausted);
  EXPECT_NEAR(shooter.stRegen, 15.0f / 1.8f, 1e-4f);
  EXPECT_EQ(battle.bar->fill()->color, Shoot::kExhaustedFill);
}

TEST(Shoot, TheBusyHeroIgnoresNewTouchesUntilItIsIdleAgain) {
  HeroBattle battle;
  battle.launch.Swipe({300, 200}, {450, 350});
  EXPECT_TRUE(Shoot::Of(battle.launch.runtime()).anim_play);
  // This touch begins while anim_play is still set, so it leads to no throw, and the count stays
  // at one.
  battle.launch.Swipe({300, 200}, {450, 350});
  battle.launch.Seconds(0.5);
  EXPECT_FALSE(Shoot::Of(battle.launch.runtime()).anim_play);
  EXPECT_EQ(battle.Count("throw"), 1);
}

TEST(Shoot, AQuickSecondFlickLandsAndARefusedOneShakesTheBar) {
  HeroBattle battle;
  battle.launch.Swipe({300, 200}, {450, 350});
  // Fifteen frames are enough for the hero to accept a new touch, so both flicks become throws.
  battle.launch.Frames(15);  // a quarter of a second after the release
  battle.launch.Swipe({300, 200}, {450, 350});
  battle.launch.Seconds(0.5);
  EXPECT_EQ(battle.Count("throw"), 2);

  auto* body = battle.bar->object().FindChild("StaminaBody")->GetComponent<engine::RectTransform>();
  EXPECT_EQ(body->offset().x, 0.0f);
  battle.launch.Swipe({300, 200}, {450, 350});
  battle.launch.Press({300, 200});  // while the hero still throws
  float widest = 0.0f;
  for (int frame = 0; frame < 10; ++frame) {
    battle.launch.Frames(1);
    // The bar moves to either side, so the largest distance from rest is kept over ten frames; a
    // single frame might catch it near the middle.
    widest = std::max(widest, std::abs(body->offset().x));
  }
  EXPECT_GT(widest, 3.0f) << "the bar shakes";
  battle.launch.Release({450, 350});
  battle.launch.Seconds(0.5);
  EXPECT_EQ(body->offset().x, 0.0f) << "and comes to rest";
  EXPECT_EQ(battle.Count("throw"), 3);
}

// After clear() a good swipe starts neither a throw nor an animation.
TEST(Shoot, AfterClearTheInputNoLongerReachesTheShooter) {
  HeroBattle battle;
  battle.shooter->clear();
  battle.Throw();
  EXPECT_EQ(battle.Count("throw"), 0);
  EXPECT_EQ(battle.animator().current_state(), "Idle");
}

TEST(Shoot, ABattleRestartedWhileExhaustedCanThrow) {
  for (bool cleared : {true, false}) {
    HeroBattle battle;
    battle.shooter->stamina = 10.0f;
    battle.launch.Swipe({300, 200}, {450, 350});
    ASSERT_TRUE(UntilExhausted(battle));
    if (cleared) battle.shooter->clear();  // as the pause menu does before a restart
    // Loading the scene again runs Build, which points battle.shooter at the new hero. The input
    // manager survives the load and would carry its exhausted flag over, with or without clear().
    battle.launch.runtime().LoadScene(1);
    battle.launch.Frames(1);
    ASSERT_NE(battle.shooter, nullptr);
    EXPECT_FALSE(battle.input().exhausted) << "the new shooter clears what the old one left";

    // The journal belongs to the runtime and still holds the throws from before the restart, so
    // the new one is counted from here.
    int thrown = battle.Count("throw");
    battle.Throw();
    EXPECT_EQ(battle.Count("throw"), thrown + 1) << "cleared " << cleared;
    EXPECT_LT(battle.shooter->stamina, 100.0f) << "cleared " << cleared;
  }
}

}  // namespace
}  // namespace gatehold
