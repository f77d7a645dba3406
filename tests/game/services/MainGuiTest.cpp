/*
 * Checks a sign-in panel by reading what its GUI passes drew on a fake screen and by injecting
 * touches. Start builds the install with a chosen sign-in behaviour and runs the first frame; it
 * has to come before PressButton or Shows. One button rectangle serves both signing in and signing
 * out, so the same tap does either, depending on the state.
 */
#include <gtest/gtest.h>

#include "game/services/MainGui.h"
#include "platform/ui/FakeScreen.h"
#include "support/ServicesInstall.h"
#include "support/TempFolder.h"

namespace gatehold {
namespace {

using engine::SignInMode;

// The sign-in panel on a 1280 x 720 screen that writes down what each GUI pass drew.
struct SignInPanel : ::testing::Test {
  testing::TempFolder folder;
  // Held by pointer because the sign-in mode differs per test and is known only when Start runs.
  std::unique_ptr<testing::ServicesInstall> install;
  ui_test::FakeScreen screen;
  MainGui* panel = nullptr;

  void Start(SignInMode mode, std::string picture = "") {
    install = std::make_unique<testing::ServicesInstall>(
        folder.path(), "aaaa", std::initializer_list<engine::MemoryPreferenceStore::Entry>{}, mode);
    // The picture is set before any sign-in, so it is already there when the player signs in.
    install->services().set_player_picture(std::move(picture));
    install->runtime().AddSystem<ui_test::FakeGraphics>(install->ui(), screen);
    panel = &install->runtime().CreateObject("MainGui").AddComponent<MainGui>();
    install->Frames(1);
  }
  // A tap in the middle of the button's rectangle (x 0.25 w, y 0.1 h from the top, 0.5 w by
  // 0.25 h), then a frame to show the result.
  void PressButton() {
    // Touch positions count y from the bottom: 720 less the 72 above the button and half its
    // height, 90, gives 558.
    engine::Vec2 centre{640.0f, 720.0f - 72.0f - 90.0f};
    install->input().InjectTouch(1, engine::TouchPhase::kBegan, centre);
    // Press and release fall in separate frames, so the panel sees the touch down before it ends.
    install->Frames(1);
    install->input().InjectTouch(1, engine::TouchPhase::kEnded, centre);
    install->Frames(1);
  }
  bool Shows(std::string_view text) const { return screen.Find(text) != nullptr; }
};

TEST_F(SignInPanel, SignsInWithTheStatusLineThroughEachState) {
  Start(SignInMode::kAccept);
  const auto* status = screen.Find("Ready.");
  ASSERT_NE(status, nullptr);
  EXPECT_FLOAT_EQ(status->font_pixels, 36.0f) << "screen height x 0.05";
  EXPECT_FLOAT_EQ(status->rect.x, 20.0f);
  // The rectangle's y also counts from the bottom, so its top edge is y + height = 720 - 20.
  EXPECT_FLOAT_EQ(status->rect.y + status->rect.height, 700.0f) << "20 px from the top";
  const auto* caption = screen.Find("Authenticate");
  ASSERT_NE(caption, nullptr);
  EXPECT_FLOAT_EQ(caption->rect.x, 320.0f);
  EXPECT_FLOAT_EQ(caption->rect.width, 640.0f);
  EXPECT_FLOAT_EQ(caption->rect.height, 180.0f);

  PressButton();
  EXPECT_TRUE(panel->mWaitingForAuth);
  install->Frames(1);
  EXPECT_TRUE(Shows("Authenticating..."));
  EXPECT_FALSE(Shows("Authenticate")) << "no button while waiting";

  // The loop stops at the first frame in which waiting ends. Running a fixed number of frames
  // could go past the only pass that draws the welcome text.
  for (int frame = 0; frame < 4 && panel->mWaitingForAuth; ++frame) install->Frames(1);
  EXPECT_FALSE(panel->mWaitingForAuth);
  EXPECT_TRUE(Shows("Welcome Ada")) << "in the pass of the answer";
  EXPECT_TRUE(Shows("Sign Out"));
  EXPECT_TRUE(Shows("No image available"));
  // The status field is already back at "Ready" while the screen still holds the welcome drawn
  // earlier in that pass.
  EXPECT_EQ(panel->mStatusText, "Ready") << "Welcome stands only until the next pass";
}

TEST_F(SignInPanel, ShowsTheUsersPictureWhileSignedIn) {
  Start(SignInMode::kAccept, "ui/icon_olaf.svg");
  PressButton();
  install->Frames(4);
  const auto* picture = screen.Find("ui/icon_olaf.svg");
  ASSERT_NE(picture, nullptr);
  // Picture rectangle: x = 320 + 160, y = 72 + 198 from the top, 320 by 320; the square picture
  // fills it.
  EXPECT_FLOAT_EQ(picture->rect.x, 480.0f);
  // The top edge is 72 + 198 = 270 below the top of the screen, so the bottom edge is at 720 - 270
  // - 320 = 130.
  EXPECT_FLOAT_EQ(picture->rect.y, 720.0f - 270.0f - 320.0f);
  EXPECT_FLOAT_EQ(picture->rect.width, 320.0f);
}

TEST_F(SignInPanel, AFailedSignInSaysSoAndSigningOutGoesBackToAuthenticate) {
  Start(SignInMode::kRefuse);
  PressButton();
  install->Frames(2);
  EXPECT_EQ(panel->mStatusText, "Authentication failed.");
  EXPECT_TRUE(Shows("Authenticate"));

  install->services().set_sign_in_mode(SignInMode::kAccept);
  PressButton();
  install->Frames(2);
  ASSERT_TRUE(install->services().IsSignedIn());
  // Now signed in, the same tap hits Sign Out, which takes effect without waiting for an answer.
  PressButton();
  EXPECT_EQ(panel->mStatusText, "Signing out.");
  EXPECT_FALSE(install->services().IsSignedIn());
  install->Frames(1);
  EXPECT_TRUE(Shows("Authenticate"));
  EXPECT_TRUE(Shows("Signing out."));
}

}  // namespace
}  // namespace gatehold
