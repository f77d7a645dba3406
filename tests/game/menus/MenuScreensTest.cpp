/*
 * Walks through the menus as a player does: the hero carousel, unlocking a hero, the upgrade rows,
 * and the way into the battle and back. OpenCarousel and OpenUpgrade bring a fresh menu to the
 * screen under test. The tests then tap, swipe or call a control directly, and check both what is
 * visible and what the record stores, since the two must agree after each step. Direct calls serve
 * to get past disabled buttons, to show that the controls themselves refuse what the balance does
 * not cover.
 */
#include <gtest/gtest.h>

#include "game/core/LoadingScreen.h"
#include "game/menus/FirstMenuCanvas.h"
#include "game/menus/SecondMenuCanvas.h"
#include "game/menus/UnlockHero.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "support/MenuFixture.h"

namespace gatehold {
namespace {

using testing::MenuFixture;

// Uses EXPECT because ASSERT would need a function that returns nothing. The menu must be on its
// first screen, where Play is.
SecondMenuCanvas& OpenCarousel(MenuFixture& menu) {
  EXPECT_TRUE(menu.Tap("Play"));
  return *menu.runtime().FindObjectOfType<SecondMenuCanvas>();
}

// Exactly one hero panel, highlighted icon and no dimmed icon of the shown hero is visible.
void ExpectShowsOnly(MenuFixture& menu, int hero) {
  // The position in this list is the hero's index in the carousel, so the order matters.
  const char* art[] = {"olaf", "odi", "fiona", "morgana", "maximus", "boom_boom"};
  for (int i = 0; i < 6; ++i) {
    std::string name = art[i];
    EXPECT_EQ(menu.Shows("Hero_" + name), i == hero) << name;
    EXPECT_EQ(menu.Shows("Icon_" + name), i == hero) << name;
    EXPECT_EQ(menu.Shows("ShadowIcon_" + name), i != hero) << name;
  }
}

TEST(HeroCarousel, WrapsAroundBothWaysByArrowAndBySwipe) {
  MenuFixture menu;
  SecondMenuCanvas& carousel = OpenCarousel(menu);
  ExpectShowsOnly(menu, 0);
  // From hero 0 to the left is hero 5, the last of six, and from there to the right is 0 again.
  ASSERT_TRUE(menu.Tap("Left"));
  EXPECT_EQ(carousel.current(), 5);
  ExpectShowsOnly(menu, 5);
  ASSERT_TRUE(menu.Tap("Right"));
  EXPECT_EQ(carousel.current(), 0);

  // A finger moving left shows the previous hero, moving right the next.
  menu.Swipe({700, 400}, {500, 410});
  EXPECT_EQ(carousel.current(), 5);
  menu.Swipe({500, 400}, {700, 390});
  EXPECT_EQ(carousel.current(), 0);
  menu.Swipe({500, 400}, {700, 390});
  EXPECT_EQ(carousel.current(), 1);
  ExpectShowsOnly(menu, 1);

  // Not swipes: too short, too slow, mostly vertical.
  menu.Swipe({500, 400}, {545, 400});
  menu.Swipe({500, 400}, {700, 400}, 40);
  menu.Swipe({500, 300}, {560, 500});
  EXPECT_EQ(carousel.current(), 1);

  // A dimmed icon leads straight to its hero, here from 1 to 4 without the ones between.
  ASSERT_TRUE(menu.Tap("ShadowIcon_maximus"));
  EXPECT_EQ(carousel.current(), 4);
  ExpectShowsOnly(menu, 4);
}

TEST(HeroCarousel, OnlyAQuickHorizontalMoveOfTheFirstFingerIsASwipe) {
  // The finger's move, how many frames it takes, and the hero shown afterwards: 0 means no swipe,
  // 1 the next hero, 5 the previous.
  struct Case {
    const char* what;
    engine::Vec2 move;
    int frames;
    int shown;
  };
  // The limits are tested from both sides: 50 pixels are too few and 51 enough, and a move may go
  // as far down as across but not a pixel further.
  const Case cases[] = {
      {"exactly 50 pixels", {50, 0}, 6, 0},
      {"51 pixels", {51, 0}, 6, 1},
      {"45 degrees counts as horizontal", {90, 90}, 6, 1},
      {"steeper than 45 degrees", {90, 91}, 6, 0},
      {"leftwards", {-120, 10}, 6, 5},
      {"half a second or more", {200, 0}, 31, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new menu for each case, so that it starts from hero 0 whatever the last one did.
    MenuFixture menu;
    SecondMenuCanvas& carousel = OpenCarousel(menu);
    // Points whose fractions of the screen are exact, so no rounding tips the 45 degrees.
    menu.Swipe({320, 180}, engine::Vec2{320, 180} + c.move, c.frames);
    EXPECT_EQ(carousel.current(), c.shown);
  }
  // A second finger's swipe does not count while the first one rests.
  MenuFixture menu;
  SecondMenuCanvas& carousel = OpenCarousel(menu);
  // This finger is never lifted, so it remains the first one. The 200 pixels of the second would
  // flip the hero if it were alone.
  menu.input().InjectTouch(20, engine::TouchPhase::kBegan, {100, 100});
  menu.Frames(1);
  menu.Swipe({600, 300}, {800, 300});
  EXPECT_EQ(carousel.current(), 0);
}

// On a phone of three pixels a point the carousel counts points, as the battle does, and a whole
// swipe that arrives within one slow frame counts from where the finger went down.
TEST(HeroCarousel, APhonesSwipeIsMeasuredInPointsFromWhereTheFingerWentDown) {
  // The length of the swipe in points, and whether all its touches arrive before a single frame
  // runs.
  struct Case {
    const char* what;
    float points;
    bool one_frame;
    int shown;
  };
  const Case cases[] = {
      {"60 points", 60.0f, false, 1},
      {"40 points are 120 pixels but no swipe", 40.0f, false, 0},
      {"60 points within one frame", 60.0f, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture menu;
    // 2532 / 844 = 3 and 1170 / 390 = 3 pixels a point. So 40 points are 120 pixels, which would
    // be enough if the limit of 50 counted pixels.
    menu.input().SetScreenSize(2532, 1170, 844, 390);
    SecondMenuCanvas& carousel = OpenCarousel(menu);
    engine::Vec2 from{900, 600};
    engine::Vec2 to = from + engine::Vec2{3.0f * c.points, 0.0f};
    if (c.one_frame) {
      // All three touches are waiting when the first frame runs. The distance must count from the
      // first one: from the middle one it would be just 30 of the 60 points, too short for a
      // swipe.
      menu.input().InjectTouch(8, engine::TouchPhase::kBegan, from, 1000);
      menu.input().InjectTouch(8, engine::TouchPhase::kMoved, (from + to) * 0.5f, 1050);
      menu.input().InjectTouch(8, engine::TouchPhase::kEnded, to, 1100);
      menu.Frames(3);
    } else {
      menu.Swipe(from, to);
    }
    EXPECT_EQ(carousel.current(), c.shown);
  }
}

TEST(HeroCarousel, AnUnlockThatTheBalanceDoesNotCoverChangesNothing) {
  // One diamond short of the price of 20000.
  MenuFixture menu({{"Diamonds", 19999}});
  OpenCarousel(menu);
  ASSERT_TRUE(menu.Tap("Right"));
  auto* unlock = menu.Get<engine::Button>("Unlock");
  ASSERT_NE(unlock, nullptr);
  EXPECT_FALSE(unlock->interactable);
  EXPECT_FALSE(menu.Shows("Choose"));
  int played = menu.Played();
  menu.Tap(unlock);
  // The control re-reads the store itself, even when pressed from code.
  menu.Shown("Closed")->GetComponent<UnlockHero>()->UnlockYourHero();
  EXPECT_EQ(menu.Diamonds(), 19999);
  EXPECT_EQ(menu.record().GetString("OdiCheck"), "");
  EXPECT_EQ(menu.Played(), played);
  EXPECT_EQ(menu.TextOf("Price"), "20000");
}

TEST(HeroCarousel, AnUnlockPaysAndOpensTheHeroWhoCanThenBeChosen) {
  MenuFixture menu({{"Diamonds", 20000}});
  OpenCarousel(menu);
  // The balance equals the price exactly, which has to be enough.
  ASSERT_TRUE(menu.Tap("Left"));  // BOOM-BOOM
  EXPECT_EQ(menu.TextOf("Diamonds"), "20000");
  int played = menu.Played();
  // It asks first, with the hero's name and price; No leaves everything as it was.
  ASSERT_TRUE(menu.Tap("Unlock"));
  EXPECT_EQ(menu.TextOf("Question"), "Unlock BOOM-BOOM for 20000?");
  // The question is open: a flip now would make Yes unlock another hero than the one it names.
  menu.Tap("Left");
  menu.Swipe({500, 400}, {700, 390});
  EXPECT_EQ(menu.runtime().FindObjectOfType<SecondMenuCanvas>()->current(), 5)
      << "neither a tap nor a swipe flips the hero asked about";
  ASSERT_TRUE(menu.Tap("No"));
  EXPECT_FALSE(menu.Shows("UnlockQuestion"));
  EXPECT_EQ(menu.Diamonds(), 20000);
  EXPECT_EQ(menu.record().GetString("BOOM-BOOMCheck"), "");
  ASSERT_TRUE(menu.Tap("Unlock"));
  ASSERT_TRUE(menu.Tap("Yes"));
  EXPECT_FALSE(menu.Shows("UnlockQuestion"));
  EXPECT_EQ(menu.Diamonds(), 0);
  EXPECT_EQ(menu.record().GetString("BOOM-BOOMCheck"), "Open");
  EXPECT_EQ(menu.Played(), played + 1);
  EXPECT_EQ(menu.TextOf("Diamonds"), "0");
  EXPECT_FALSE(menu.Shows("Closed"));
  ASSERT_TRUE(menu.Tap("Choose"));
  // The record holds the hero's index, but the keys for his values use his name: "boom-boom" with
  // a hyphen there, "boom_boom" with an underscore in the scene.
  EXPECT_EQ(menu.record().GetInt("HeroChoosen"), 5);
  EXPECT_TRUE(menu.Shows("UpgradeMenuCanvas"));
  EXPECT_EQ(menu.record().GetString("cur_weapon"), "boom-boom_weapon");
  EXPECT_TRUE(menu.Shows("Hero_boom_boom"));
}

// The hero shown must be open, since Choose is hidden for a locked one. A fresh carousel starts on
// hero 0, Olaf, who can be chosen at once.
UpgradeMenuCanvas& OpenUpgrade(MenuFixture& menu) {
  OpenCarousel(menu);
  EXPECT_TRUE(menu.Tap("Choose"));
  return *menu.runtime().FindObjectOfType<UpgradeMenuCanvas>();
}

TEST(UpgradeMenu, EveryRowShowsThePriceOfItsLevelAndStopsAtMax) {
  // Both lists run in the same order: stats[row] ends the key in the record, and rows[row] names
  // the line on the screen. The weapon comes last, at index 6, and has prices of its own.
  const char* stats[] = {"power",      "stam",        "stam_regen", "castle",
                         "crit_power", "crit_chance", "weapon"};
  const char* rows[] = {"Power",      "Stamina",     "Regeneration", "Castle",
                        "Crit power", "Crit chance", "Weapon"};
  const char* statistic_labels[] = {"100", "500", "1000", "2000", "5000", "10000", "MAX"};
  const char* weapon_labels[] = {"1000", "2500", "5000", "10000", "25000", "50000", "MAX"};
  // Enough for any single price, so a disabled button can only mean that the level is at its
  // maximum.
  MenuFixture menu({{"Diamonds", 1000000}});
  UpgradeMenuCanvas& upgrade = OpenUpgrade(menu);
  for (int level = 0; level <= 6; ++level) {
    for (int row = 0; row < 7; ++row)
      menu.record().SetInt(std::string("olaf_") + stats[row], level);
    // The levels were written straight into the record, so the menu has to load hero 0 again
    // before its rows show them.
    upgrade.LoadStrings(0);
    menu.Frames(1);
    for (int row = 0; row < 7; ++row) {
      SCOPED_TRACE(std::string(rows[row]) + " at level " + std::to_string(level));
      engine::SceneObject* line = menu.Shown(std::string("Row_") + rows[row]);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->FindChild("Price")->GetComponent<engine::Text>()->text,
                row == 6 ? weapon_labels[level] : statistic_labels[level]);
      EXPECT_EQ(line->FindChild("Buy")->GetComponent<engine::Button>()->interactable, level < 6);
      int marks = 0;
      for (int i = 0; i < 6; ++i) marks += line->FindChild("Mark_" + std::to_string(i))->active();
      EXPECT_EQ(marks, level);
      // The marker sits at the newest mark: x is 0 for level 1 and 5 for level 6. At level 0 there
      // is no mark to point at, and it stands far off at -100.
      float marker = line->FindChild("Marker")->position().x;
      EXPECT_EQ(marker, level == 0 ? -100.0f : static_cast<float>(level - 1));
    }
  }
  // Levels without a next step, or outside the table, give a price of 0 and an empty label instead
  // of reading past its ends.
  EXPECT_EQ(UpgradeMenuCanvas::GetPrice(6), 0);
  EXPECT_EQ(UpgradeMenuCanvas::GetPrice_Weapon(-1), 0);
  EXPECT_EQ(UpgradeMenuCanvas::Price_text(7), "");
}

TEST(UpgradeMenu, ABuyPaysRaisesOneLevelAndReweighsEveryRow) {
  // The weapon at level 2 costs 5000, which leaves 5999 - 5000 = 999. The next level costs 10000.
  MenuFixture menu({{"Diamonds", 5999}, {"olaf_weapon", 2}});
  OpenUpgrade(menu);
  auto buy = [&](const char* row) { return menu.ButtonIn(std::string("Row_") + row, "Buy"); };
  EXPECT_TRUE(buy("Weapon")->interactable);
  int played = menu.Played();
  ASSERT_TRUE(menu.Tap(buy("Weapon")));
  EXPECT_EQ(menu.record().GetInt("olaf_weapon"), 3);
  EXPECT_EQ(menu.Diamonds(), 999);
  EXPECT_EQ(menu.TextOf("Diamonds"), "999");
  EXPECT_EQ(menu.Played(), played + 1);
  // 999 still buys power at level 0 but no longer the weapon at level 3.
  EXPECT_FALSE(buy("Weapon")->interactable);
  EXPECT_TRUE(buy("Power")->interactable);

  // A buy that the balance does not cover changes nothing and plays nothing.
  played = menu.Played();
  // Row 6 is the weapon. Calling Buy directly goes around the disabled button, so the refusal has
  // to come from Buy itself.
  menu.runtime().FindObjectOfType<UpgradeMenuCanvas>()->Buy(6);
  EXPECT_EQ(menu.record().GetInt("olaf_weapon"), 3);
  EXPECT_EQ(menu.Diamonds(), 999);
  EXPECT_EQ(menu.Played(), played);
}

// The stored balance fell below what the menu shows (a restore while it was open): the buy pays
// from what is stored, so it is refused, and the menu shows the stored balance.
TEST(UpgradeMenu, ABuyPaysFromTheStoredBalanceNotTheOneShown) {
  MenuFixture menu({{"Diamonds", 5999}, {"olaf_weapon", 2}});
  OpenUpgrade(menu);
  // Written behind the open menu, which goes on showing 5999 until the buy. The price of 5000 is
  // covered by the shown balance but not by the stored 100.
  menu.record().SetInt("Diamonds", 100);
  menu.runtime().FindObjectOfType<UpgradeMenuCanvas>()->Buy(6);
  EXPECT_EQ(menu.record().GetInt("olaf_weapon"), 2);
  EXPECT_EQ(menu.Diamonds(), 100);
  EXPECT_EQ(menu.TextOf("Diamonds"), "100");
}

TEST(UpgradeMenu, ContinueEntersTheBattleOnceBehindTheGateWithTheChosenHero) {
  MenuFixture menu({{"Diamonds", 20000},
                    {"FionaCheck", "Open"},
                    {"fiona_weapon", 4},
                    {"Tutorial", "was_showed"}});
  OpenCarousel(menu);
  ASSERT_TRUE(menu.Tap("ShadowIcon_fiona"));
  ASSERT_TRUE(menu.Tap("Choose"));
  ASSERT_TRUE(menu.Tap("Continue"));
  EXPECT_TRUE(menu.Shows("LoadPicture")) << "the loading picture covers the menu";
  EXPECT_EQ(menu.runtime().current_scene(), 0);
  // A second call while the first is still waiting behind the picture; it must not start another
  // load.
  menu.runtime().FindObjectOfType<UpgradeMenuCanvas>()->Continue();
  int loads = 0;
  for (int frame = 0; frame < 30; ++frame) {
    int before = menu.runtime().current_scene();
    menu.Frames(1);
    // Adds one for each frame in which the scene changed, so a second change later in the 30
    // frames would be counted too.
    loads += before != menu.runtime().current_scene();
  }
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(menu.runtime().current_scene(), 1);
  EXPECT_TRUE(menu.Shows("Gate"));
  EXPECT_FALSE(menu.Shows("LoadPicture"));
  EXPECT_EQ(menu.record().GetString("cur_weapon"), "fiona_weapon");
  engine::SceneObject* hero = menu.runtime().FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  // The name joins the chosen hero with the weapon level from the record, 4.
  EXPECT_EQ(hero->name(), "Fiona_4");
}

TEST(MenuScene, TenRoundTripsToTheBattleLeaveOneLoadingScreen) {
  MenuFixture menu({{"Tutorial", "was_showed"}});
  // The menu is entered again on each trip. If an entry left its own loading screen behind, there
  // would be more than one at the end.
  for (int trip = 0; trip < 10; ++trip) {
    menu.runtime().LoadScene(1);
    menu.Frames(2);
    menu.runtime().LoadScene(0);
    menu.Frames(2);
  }
  EXPECT_EQ(menu.runtime().FindObjectsOfType<LoadingScreen>(true).size(), 1u);
  EXPECT_TRUE(LoadingScreen::Picture(menu.runtime()));
}

TEST(MenuScene, ALostBattleLeftForTheMenuOpensTheUpgradeMenuOfTheSameHero) {
  MenuFixture menu({{"HeroChoosen", 2}, {"fiona_castle", 3}, {"Tutorial", "was_showed"}});
  menu.runtime().LoadScene(1);
  menu.Frames(2);
  // Set while the battle is loaded, because the menu reads it as it opens, and clears it so that
  // it works only once.
  FirstMenuCanvas::Of(menu.runtime()).after_death = true;
  menu.runtime().LoadScene(0);
  menu.Frames(2);
  EXPECT_FALSE(FirstMenuCanvas::Of(menu.runtime()).after_death);
  EXPECT_FALSE(menu.Shows("FirstMenuCanvas"));
  EXPECT_TRUE(menu.Shows("Hero_fiona"));
  EXPECT_EQ(menu.record().GetString("cur_castle"), "fiona_castle");
  engine::SceneObject* castle = menu.Shown("Row_Castle");
  ASSERT_NE(castle, nullptr);
  // Marks count from 0, so level 3 lights Mark_0 to Mark_2, and this is the last of them.
  EXPECT_TRUE(castle->FindChild("Mark_2")->active());

  // Left from the pause menu instead, the menu opens on its first screen.
  menu.runtime().LoadScene(1);
  menu.Frames(2);
  menu.runtime().LoadScene(0);
  menu.Frames(2);
  EXPECT_TRUE(menu.Shows("FirstMenuCanvas"));
}

}  // namespace
}  // namespace gatehold
