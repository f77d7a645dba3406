/*
 * Checks signing in and out, posting the best score and listing the scores, through a panel wired
 * to a toast and a services install. Requests are answered over later frames, so each test runs
 * frames before it reads the log, the toast or the score folder. The score folder lives in a
 * temporary directory, which a second install can share.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/ToastLine.h"
#include "game/services/LeaderboardPanel.h"
#include "game/services/Toast.h"
#include "platform/ui/Text.h"
#include "support/GameServiceFiles.h"
#include "support/ServicesInstall.h"
#include "support/TempFolder.h"

namespace gatehold {
namespace {

using engine::SignInMode;

// Member order matters, as C++ initializes members in the order they are declared: the install
// needs the folder's path, and the toast and the panel are created in the install's runtime.
struct Leaderboard : ::testing::Test {
  testing::TempFolder folder;
  engine::log::Capture log;
  testing::ServicesInstall install{
      folder.path(), "aaaa", {{"Max_Points", 4321}}, SignInMode::kAccept};
  Toast& toast = content::BuildToast(install.runtime());
  LeaderboardPanel& panel = [this]() -> LeaderboardPanel& {
    auto& made = install.runtime().CreateObject("Leaderboard").AddComponent<LeaderboardPanel>();
    made.leaderboard = "gatehold.best";
    made.toast = engine::HandleOf(toast);
    return made;
  }();
};

TEST_F(Leaderboard, PostingWhileSignedOutPostsNothingAndTwiceSignedInPostsTheBestScoreTwice) {
  install.Frames(1);
  // Posting does not start a sign-in by itself; it only tells the player to sign in.
  panel.OnAddScoreToLeaderBorad();
  install.Frames(4);
  EXPECT_EQ(log.Count("Update Score"), 0);
  EXPECT_TRUE(install.folder().Scores("gatehold.best").empty());
  EXPECT_EQ(toast.text(), "Sign in to post your score");

  panel.LogIn();
  install.Frames(4);
  EXPECT_TRUE(log.Contains("Login Sucess"));
  EXPECT_EQ(toast.text(), "Signed in as Ada");
  panel.OnAddScoreToLeaderBorad();
  panel.OnAddScoreToLeaderBorad();
  install.Frames(4);
  EXPECT_EQ(log.Count("Update Score Success"), 2);
  EXPECT_EQ(toast.text(), "Best score 4321 posted");
  auto scores = install.folder().Scores("gatehold.best");
  // Both posts succeed, yet the folder keeps a single entry for Ada.
  ASSERT_EQ(scores.size(), 1u) << "one entry per player, the best score";
  EXPECT_EQ(scores[0].player, "Ada");
  EXPECT_EQ(scores[0].score, 4321) << "the player's best, not a fixed figure";

  panel.OnLogOut();
  EXPECT_FALSE(install.services().IsSignedIn());
  EXPECT_EQ(toast.text(), "Signed out");
  install.services().set_sign_in_mode(SignInMode::kRefuse);
  panel.LogIn();
  install.Frames(4);
  EXPECT_EQ(log.Count("Login failed"), 1);
  EXPECT_EQ(toast.text(), "Sign-in failed");
}

TEST_F(Leaderboard, AMissingOrDamagedBestScorePostsZero) {
  for (int stored : {0, -7}) {
    // Zero and -7 both give 0, so a negative stored value is never posted; -7 also leaves a
    // warning.
    install.record().SetInt("Max_Points", stored);
    EXPECT_EQ(LeaderboardPanel::BestScore(install.record()), 0) << stored;
  }
  EXPECT_TRUE(log.Contains(engine::log::Level::kWarning, "Max_Points reads -7"));
}

TEST_F(Leaderboard, TheScreenListsRankNameAndScoreAndCloses) {
  install.services().SignIn([](bool) {});
  install.Frames(3);
  // A second install id on the same folder adds another player's score, giving the list a second
  // row.
  engine::ServiceFolder other_install = testing::GameServiceFolder(folder.path(), "bbbb");
  ASSERT_TRUE(other_install.Report("gatehold.best", "Bo", 250));
  panel.OnAddScoreToLeaderBorad();
  install.Frames(3);
  panel.OnShowLeaderBoard();
  install.Frames(1);
  engine::SceneObject* screen = install.runtime().Find("LeaderboardScreen");
  ASSERT_NE(screen, nullptr);
  std::vector<engine::Text*> texts;
  screen->GetComponentsInChildren(texts);
  std::vector<std::string> shown;
  for (engine::Text* text : texts) shown.push_back(text->text);
  // Texts come in child order: the title, three headings, then one row per player with the higher
  // score first, 4321 before 250.
  EXPECT_EQ(shown, (std::vector<std::string>{"Leaderboard", "Rank", "Name", "Score", "1", "Ada",
                                             "4321", "2", "Bo", "250"}));
  install.Tap("Close");
  EXPECT_EQ(install.runtime().Find("LeaderboardScreen"), nullptr);
}

}  // namespace
}  // namespace gatehold
