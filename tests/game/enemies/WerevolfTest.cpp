/*
 * Follows the health of a Werevolf that regenerates after heavy blows. Wolf spawns one and lets
 * its first frame pass; Hit then deals exact damage without a critical roll. The tests look
 * between the healing steps, at half seconds, so that small timing differences don't matter.
 */
#include <gtest/gtest.h>

#include "game/enemies/Werevolf.h"
#include "platform/Random.h"
#include "platform/physics/Collider.h"
#include "support/BattleFixture.h"

namespace gatehold {
namespace {

using testing::BattleFixture;

constexpr int kNoCritRoll = 100;

struct Wolf {
  BattleFixture battle;
  // Spawned by the battle above it, so the two members must keep this order.
  Werevolf& werevolf = battle.Spawn<Werevolf>({5.0f, -3.0f});

  Wolf() { battle.Frames(1); }
  void Hit(int damage) {
    battle.runtime().random().Script(kNoCritRoll);
    werevolf.TakeDmg(damage);
  }
  int health() const { return werevolf.current_healt; }
  bool glowing() const { return werevolf.health_regen->active(); }
};

TEST(Werevolf, HealsFortyFiveASecondFromHalfHealthUntilAboveSeventyPercent) {
  Wolf wolf;
  wolf.Hit(200);
  EXPECT_EQ(wolf.health(), 350) << "above half: no regeneration";
  EXPECT_FALSE(wolf.glowing());

  // 350 - 80 = 270 is below half of 550, and the first 45 come within the hit.
  wolf.Hit(80);
  EXPECT_EQ(wolf.health(), 315) << "270 heals at once";
  EXPECT_TRUE(wolf.glowing());
  wolf.battle.Seconds(0.5);
  EXPECT_EQ(wolf.health(), 315);
  wolf.battle.Seconds(1.0);
  EXPECT_EQ(wolf.health(), 360);
  wolf.battle.Seconds(1.0);
  EXPECT_EQ(wolf.health(), 405);
  EXPECT_TRUE(wolf.glowing());
  // 405 is already above 385, 70 percent of 550, so this step ends the glow instead of healing.
  wolf.battle.Seconds(1.0);
  EXPECT_EQ(wolf.health(), 405) << "above 385 the regeneration ends";
  EXPECT_FALSE(wolf.glowing());

  // A later hit to 275 starts another; a hit during it does not start a second one.
  wolf.Hit(130);
  EXPECT_EQ(wolf.health(), 320);
  wolf.battle.Seconds(0.5);
  // 320 - 10 = 310; a second regeneration would have added its 45 at once.
  wolf.Hit(10);
  EXPECT_EQ(wolf.health(), 310);
  wolf.battle.Seconds(1.0);
  EXPECT_EQ(wolf.health(), 355);
}

TEST(Werevolf, AKillingBlowToExactlyZeroRestoresItsHealthAndParkingEndsARegeneration) {
  {
    Wolf exact;
    exact.Hit(enemy_kinds::kWerevolf.stats.max_health);
    EXPECT_EQ(exact.health(), enemy_kinds::kWerevolf.stats.max_health) << "0 counts as not yet set";
    EXPECT_FALSE(exact.werevolf.me->solid()) << "it dies all the same";
    EXPECT_FALSE(exact.glowing());
  }

  Wolf below;
  below.Hit(enemy_kinds::kWerevolf.stats.max_health + 50);
  EXPECT_EQ(below.health(), -5) << "-50 heals while it dies";
  EXPECT_TRUE(below.glowing());
  below.battle.Seconds(1.1);
  EXPECT_FALSE(below.werevolf.object().active()) << "parked at the end of its death";
  // Asks for the object's own flag, since under an inactive parent active() would prove nothing.
  EXPECT_FALSE(below.werevolf.health_regen->active_self());
  int parked = below.health();
  below.werevolf.object().SetActive(true);
  below.battle.Seconds(1.5);
  EXPECT_EQ(below.health(), parked) << "the regeneration ended with the death";
}

}  // namespace
}  // namespace gatehold
