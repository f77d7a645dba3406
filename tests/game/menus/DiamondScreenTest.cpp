/*
 * Checks the screen where watching a video earns diamonds, from opening it to the return to the
 * menu it came from. The tests tap through the menus by button name, let the local advertising
 * play, skip or fail, and compare the stored balance with the label and the log. The outcome of a
 * video arrives a frame after it ends, so the tests let frames pass before they look at the
 * balance.
 */
#include <gtest/gtest.h>

#include "game/menus/AdsHandler.h"
#include "game/menus/Shop_Canvas.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/ads/VideoPlayer.h"
#include "platform/audio/AudioPlayer.h"
#include "support/MenuFixture.h"

namespace gatehold {
namespace {

using testing::MenuFixture;

engine::LocalAdvertising& Ads(MenuFixture& menu) {
  return *menu.runtime().FindSystem<engine::LocalAdvertising>();
}

// Plays the video to its end, with a finger tapping at the Back button's place on the way.
void WatchToTheEnd(MenuFixture& menu) {
  auto* back = menu.Get<engine::Button>("Back");
  ASSERT_TRUE(menu.Tap("Watch"));
  ASSERT_TRUE(menu.Shows("RewardedVideo"));
  menu.Tap(back);  // under the video: nothing below reacts
  EXPECT_TRUE(menu.Shows("Shop_Canvas"));
  menu.runtime().clock().set_time_scale(0.0f);  // the video runs on unscaled time
  menu.launch().Seconds(engine::LocalAdvertising::kVideoSeconds + 0.1);
  menu.runtime().clock().set_time_scale(1.0f);
  // The outcome comes a frame after the video's end, so the payment can't be checked right away.
  menu.Frames(2);
  EXPECT_FALSE(menu.Shows("RewardedVideo"));
}

TEST(DiamondScreen, AFinishedRewardedVideoPaysThreeHundredFromEveryOpener) {
  // One way to the screen: the taps that lead there and the canvas that Back must show again.
  struct Opener {
    const char* name;
    std::function<void(MenuFixture&)> open;
    const char* returns_to;
  };
  const Opener openers[] = {
      {"main menu", [](MenuFixture& m) { m.Tap("Shop"); }, "FirstMenuCanvas"},
      {"carousel", [](MenuFixture& m) { m.Tap("Play"), m.Tap("Shop"); }, "SecondMenuCanvas"},
      {"upgrade menu", [](MenuFixture& m) { m.Tap("Play"), m.Tap("Choose"), m.Tap("Shop"); },
       "UpgradeMenuCanvas"},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.name);
    MenuFixture menu({{"Diamonds", 50}});
    opener.open(menu);
    ASSERT_TRUE(menu.Shows("Shop_Canvas"));
    EXPECT_EQ(menu.TextOf("Balance"), "50");
    WatchToTheEnd(menu);
    EXPECT_EQ(menu.Diamonds(), 350);
    EXPECT_EQ(menu.TextOf("Balance"), "350");
    EXPECT_TRUE(menu.launch().log().Contains("Video completed. User rewarded 300 credits."));
    // The log carries the balance from before the payment: 50, not 350.
    EXPECT_TRUE(menu.launch().log().Contains("50DIA"));
    ASSERT_TRUE(menu.Tap("Back"));
    EXPECT_TRUE(menu.Shows(opener.returns_to));
    EXPECT_FALSE(menu.Shows("Shop_Canvas"));
  }
}

TEST(DiamondScreen, AVideoAtTheTopOfTheBalanceStopsThereInsteadOfWrapping) {
  // Only 100 below the largest int: adding 300 would pass it by 200, so the balance must stop at
  // 2147483647.
  MenuFixture menu({{"Diamonds", 2147483547}});
  menu.Tap("Shop");
  WatchToTheEnd(menu);
  EXPECT_EQ(menu.Diamonds(), 2147483647);
  EXPECT_EQ(menu.TextOf("Balance"), "2147483647");
  EXPECT_TRUE(menu.launch().log().Contains("2147483547DIA"));
}

TEST(DiamondScreen, BackToTheUpgradeMenuReloadsItWithTheNewBalance) {
  MenuFixture menu({{"Diamonds", 0}});
  menu.Tap("Play"), menu.Tap("Choose");
  // At level 0 power costs 100, which a balance of 0 does not cover and the 300 from the video do.
  EXPECT_FALSE(menu.ButtonIn("Row_Power", "Buy")->interactable);
  menu.Tap("Shop");
  WatchToTheEnd(menu);
  menu.Tap("Back");
  EXPECT_EQ(menu.TextOf("Diamonds"), "300");
  EXPECT_TRUE(menu.ButtonIn("Row_Power", "Buy")->interactable);
}

TEST(DiamondScreen, ASkippedFailedOrPlainVideoPaysNothing) {
  {
    MenuFixture menu({{"Diamonds", 7}});
    menu.Tap("Shop");
    menu.Tap("Watch");
    menu.Frames(30);
    ASSERT_TRUE(menu.Tap("Skip"));
    menu.Frames(2);
    EXPECT_FALSE(menu.Shows("RewardedVideo"));
    EXPECT_TRUE(menu.launch().log().Contains(engine::log::Level::kWarning, "Video was skipped."));
    EXPECT_EQ(menu.Diamonds(), 7);
  }
  {
    MenuFixture menu({{"Diamonds", 7}});
    // Set before the tap, so the request itself fails and no video is left on the screen.
    Ads(menu).set_availability(engine::AdAvailability::kFail);
    menu.Tap("Shop");
    menu.Tap("Watch");
    menu.Frames(2);
    EXPECT_FALSE(menu.Shows("RewardedVideo"));
    EXPECT_TRUE(menu.launch().log().Contains(engine::log::Level::kError, "Video failed to show."));
    EXPECT_EQ(menu.Diamonds(), 7);
  }
  {
    MenuFixture menu({{"Diamonds", 7}});
    menu.Tap("Shop");
    // A video without a reward, started directly from the handler. It runs to its end, so it is
    // not skipping that keeps the balance at 7.
    menu.runtime().FindObjectOfType<AdsHandler>()->WatchInterAd();
    menu.launch().Seconds(engine::LocalAdvertising::kVideoSeconds + 0.5);
    EXPECT_FALSE(menu.Shows("RewardedVideo"));
    EXPECT_EQ(menu.Diamonds(), 7);
  }
  {
    MenuFixture menu;
    // The video must be unready before the screen opens, as the button is checked without any
    // further frames.
    Ads(menu).set_availability(engine::AdAvailability::kUnready);
    menu.Tap("Shop");
    EXPECT_FALSE(menu.Get<engine::Button>("Watch")->interactable);
  }
}

TEST(DiamondScreen, TheVideoCountsDownHushesTheMusicAndTheOutcomeComesAFrameLater) {
  MenuFixture menu;
  auto* music = menu.Get<engine::AudioPlayer>("Music_Background");
  ASSERT_NE(music, nullptr);
  // Kept for the last check: the music must come back at exactly this volume.
  float volume = music->effective_volume();
  EXPECT_GT(volume, 0.0f);
  menu.Tap("Shop");
  menu.Tap("Watch");
  EXPECT_EQ(menu.TextOf("Countdown"), "6");
  EXPECT_EQ(music->effective_volume(), 0.0f) << "the video has the sound to itself";
  menu.launch().Seconds(2.5);
  // The countdown rounds up: 6 - 2.5 = 3.5 seconds are left, and it shows 4.
  EXPECT_EQ(menu.TextOf("Countdown"), "4");
  auto* player = menu.runtime().FindObjectOfType<engine::VideoPlayer>();
  ASSERT_NE(player, nullptr);
  player->Skip();
  EXPECT_FALSE(menu.launch().log().Contains("Video was skipped.")) << "not in the same frame";
  menu.Frames(1);
  EXPECT_TRUE(menu.launch().log().Contains("Video was skipped."));
  EXPECT_EQ(music->effective_volume(), volume);
}

TEST(DiamondScreen, TheLabelShowsTheBalanceEachTimeTheScreenShows) {
  MenuFixture menu({{"Diamonds", 20100}, {"OdiCheck", ""}});
  menu.Tap("Shop");
  EXPECT_EQ(menu.TextOf("Balance"), "20100");
  menu.Tap("Back");
  menu.Tap("Play");
  menu.Tap("Right");
  menu.Tap("Unlock");
  // The unlock costs 20000, so the label, which last showed 20100, has to come back with 100.
  menu.Tap("Yes");
  menu.Tap("Shop");
  EXPECT_EQ(menu.TextOf("Balance"), "100");
  // The screen was opened from the main menu first and from the carousel last; the last opener is
  // the one that counts.
  EXPECT_EQ(Shop_Canvas::Of(menu.runtime()).back_canvas, 2);
}

}  // namespace
}  // namespace gatehold
