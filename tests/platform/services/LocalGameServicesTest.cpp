#include <gtest/gtest.h>

#include <vector>

#include "support/ServicesInstall.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using gatehold::testing::ServicesInstall;

struct LocalServices : ::testing::Test {
  gatehold::testing::TempFolder folder;
  log::Capture log;
  ServicesInstall install{folder.path(), "aaaa", {}, SignInMode::kAccept};
  LocalGameServices& services = install.services();

  void Configure() {
    services.Configure({.saved_games = true});
    services.Initialize();
  }
};

TEST_F(LocalServices, AnswersComeFramesLaterNeverFromInsideTheCall) {
  std::vector<unsigned long long> answered;
  services.SignIn([&](bool success) {
    EXPECT_TRUE(success);
    answered.push_back(install.runtime().frame_count());
  });
  EXPECT_TRUE(answered.empty());
  unsigned long long asked = install.runtime().frame_count();
  install.Frames(3);
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_GE(answered[0], asked + 2) << "two frames of latency";
}

TEST_F(LocalServices, SavedGamesNeedTheirConfigurationAndASignedInUser) {
  std::vector<RequestStatus> statuses;
  auto open = [&] {
    services.OpenWithAutomaticConflictResolution(
        "NewGame", DataSource::kCacheOrNetwork, ConflictRule::kLongestPlayedTime,
        [&](RequestStatus status, const SavedGameMetadata&) { statuses.push_back(status); });
    install.Frames(3);
  };
  open();  // not configured
  Configure();
  open();  // not signed in
  services.SignIn([](bool) {});
  install.Frames(3);
  open();
  EXPECT_EQ(statuses, (std::vector<RequestStatus>{RequestStatus::kFailed, RequestStatus::kFailed,
                                                  RequestStatus::kSuccess}));

  bool written = true;
  services.CommitUpdate(SavedGameMetadata{}, {}, {1, 2, 3, 4},
                        [&](RequestStatus status, const SavedGameMetadata&) {
                          written = status == RequestStatus::kSuccess;
                        });
  install.Frames(3);
  EXPECT_FALSE(written) << "a game that was never opened is not written";
}

TEST_F(LocalServices, ADialogThatASceneChangeTakesAwayAnswersClosed) {
  Configure();
  services.SignIn([](bool) {});
  install.Frames(3);
  std::vector<SelectStatus> statuses;
  auto record = [&](SelectStatus status, const SavedGameMetadata&) { statuses.push_back(status); };
  services.ShowSelectSavedGameUI({.title = "Select saved game"}, record);
  services.ShowSelectSavedGameUI({.title = "Select saved game"}, record);  // one at a time
  install.Frames(3);
  ASSERT_NE(install.runtime().Find("SavedGameDialog"), nullptr);
  install.runtime().Remove(*install.runtime().Find("SavedGameDialog"));
  install.Frames(4);
  EXPECT_EQ(statuses,
            (std::vector<SelectStatus>{SelectStatus::kFailed, SelectStatus::kClosedByPlayer}));
}

}  // namespace
}  // namespace engine
