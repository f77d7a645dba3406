#include <gtest/gtest.h>

#include <vector>

#include "game/services/LeaderboardPanel.h"
#include "platform/ui/Text.h"
#include "support/ServicesInstall.h"
#include "support/TempFolder.h"

namespace gatehold {
namespace {

using engine::SignInMode;

struct Leaderboard : ::testing::Test {
  testing::TempFolder folder;
  engine::log::Capture log;
  testing::ServicesInstall install{folder.path(), "aaaa", {}, SignInMode::kAccept};
  LeaderboardPanel& panel = [this]() -> LeaderboardPanel& {
    auto& made = install.runtime().CreateObject("Leaderboard").AddComponent<LeaderboardPanel>();
    made.leaderboard = "gatehold.best";
    return made;
  }();
};

TEST_F(Leaderboard, PostingWhileSignedOutPostsNothingAndTwiceSignedInPostsTwice) {
  install.Frames(1);
  panel.OnAddScoreToLeaderBorad();
  install.Frames(4);
  EXPECT_EQ(log.Count("Update Score"), 0);
  EXPECT_TRUE(install.services().folder().Scores("gatehold.best").empty());

  panel.LogIn();
  install.Frames(4);
  EXPECT_TRUE(log.Contains("Login Sucess"));
  panel.OnAddScoreToLeaderBorad();
  panel.OnAddScoreToLeaderBorad();
  install.Frames(4);
  EXPECT_EQ(log.Count("Update Score Success"), 2);
  auto scores = install.services().folder().Scores("gatehold.best");
  ASSERT_EQ(scores.size(), 1u) << "one entry per player, the best score";
  EXPECT_EQ(scores[0].player, "Ada");
  EXPECT_EQ(scores[0].score, 100);

  panel.OnLogOut();
  EXPECT_FALSE(install.services().IsSignedIn());
  install.services().set_sign_in_mode(SignInMode::kRefuse);
  panel.LogIn();
  install.Frames(4);
  EXPECT_EQ(log.Count("Login failed"), 1);
}

TEST_F(Leaderboard, TheScreenListsRankNameAndScoreAndCloses) {
  install.services().SignIn([](bool) {});
  install.Frames(3);
  engine::ServiceFolder other_install(folder.path(), "bbbb");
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
  EXPECT_EQ(shown, (std::vector<std::string>{"Leaderboard", "Rank", "Name", "Score", "1", "Bo",
                                             "250", "2", "Ada", "100"}));
  install.Tap("Close");
  EXPECT_EQ(install.runtime().Find("LeaderboardScreen"), nullptr);
}

}  // namespace
}  // namespace gatehold
