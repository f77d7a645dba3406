/*
 * Checks how heroes, levels and switches are read from the player record, and how the battle clock
 * counts and writes time. A level is found in two steps: a current-statistic key holds the name of
 * another key, and that one holds the number. The tests fill a record through TestLaunch and
 * compare what the reading functions return, including for entries that are absent or out of
 * range.
 */
#include <gtest/gtest.h>

#include "game/core/PlayerRecord.h"
#include "game/core/Time_Handler.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

TEST(PlayerRecord, AFreshRecordGivesOlafAtLevelZeroWithEveryOtherHeroLocked) {
  TestLaunch launch;
  auto& record = launch.record();
  EXPECT_EQ(record.GetInt(keys::kHeroChoosen), 0);
  EXPECT_EQ(record.GetInt(keys::kDiamonds), 0);
  EXPECT_EQ(record.GetInt(keys::kMaxPoints), 0);
  EXPECT_EQ(record.GetString(keys::kTutorial), "");
  EXPECT_EQ(record.GetString(keys::kCurPower), "") << "never written before the upgrade menu";
  // The key names no statistic yet, and the level still reads as 0.
  EXPECT_EQ(CurrentLevel(record, keys::kCurPower), 0);
  EXPECT_TRUE(IsHeroUnlocked(record, 0));
  for (int hero = 1; hero < kHeroCount; ++hero) EXPECT_FALSE(IsHeroUnlocked(record, hero));
  EXPECT_FALSE(SoundOn(record)) << "an empty switch counts as off";
}

TEST(PlayerRecord, LevelsAreReadThroughTheCurrentStatisticKeys) {
  TestLaunch launch({{"cur_weapon", "fiona_weapon"}, {"fiona_weapon", 4}, {"olaf_weapon", 2}});
  EXPECT_EQ(CurrentLevel(launch.record(), keys::kCurWeapon), 4);
  // A hero's index and a suffix make the key under which that hero's level is stored.
  EXPECT_EQ(StatisticKey(5, "_stam_regen"), "boom-boom_stam_regen");
}

TEST(PlayerRecord, ALevelOutsideTheTablesIsClamped) {
  // Levels run from 0 to 6. A stored 7 reads as 6 and a stored -3 as 0, each with a warning that
  // names the entry; a value already in range must log none.
  struct Case {
    int stored;
    int read;
  } cases[] = {{-3, 0}, {0, 0}, {6, 6}, {7, 6}, {1000, 6}};
  for (const Case& c : cases) {
    TestLaunch launch({{"cur_castle", "odi_castle"}, {"odi_castle", c.stored}});
    EXPECT_EQ(CurrentLevel(launch.record(), keys::kCurCastle), c.read) << c.stored;
    EXPECT_EQ(launch.log().Contains(engine::log::Level::kWarning, "odi_castle"),
              c.stored != c.read);
  }
}

TEST(PlayerRecord, OnlyOpenUnlocksAHero) {
  // The comparison is exact and case-sensitive, so a lower-case open leaves the hero locked.
  TestLaunch launch({{"OdiCheck", "Open"}, {"FionaCheck", "nope"}, {"MorganaCheck", "open"}});
  EXPECT_TRUE(IsHeroUnlocked(launch.record(), 1));
  EXPECT_FALSE(IsHeroUnlocked(launch.record(), 2));
  EXPECT_FALSE(IsHeroUnlocked(launch.record(), 3));
}

TEST(BattleClock, CountsWholeSecondsOfGameTimeAndWritesThemAsMinutesAndSeconds) {
  TestLaunch launch;
  auto& clock = launch.runtime().CreateObject("Clock").AddComponent<Time_Handler>();
  launch.Frames(1);  // its first frame: the count starts here
  launch.Seconds(59.0);
  EXPECT_EQ(clock.ReturnTime(), "0 : 59");
  // At a time scale of 0 these 30 seconds add nothing, so one more second after the pause makes 60
  // and not 90.
  launch.runtime().clock().set_time_scale(0.0f);
  launch.Seconds(30.0);
  EXPECT_EQ(clock.time, 59) << "paused time does not count";
  launch.runtime().clock().set_time_scale(1.0f);
  launch.Seconds(1.0);
  EXPECT_EQ(clock.ReturnTime(), "1 : 00");
  EXPECT_EQ(clock.ReturnMinutes(), 1);

  // Seconds are padded to two digits, and minutes do not roll over into hours: 3725 = 62 * 60 + 5.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{5, "0 : 05"}, {65, "1 : 05"}, {600, "10 : 00"}, {3725, "62 : 05"}};
  for (const Case& c : cases) {
    clock.time = c.seconds;
    EXPECT_EQ(clock.ReturnTime(), c.text);
  }
}

}  // namespace
}  // namespace gatehold
