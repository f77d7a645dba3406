#include "game/services/LeaderboardPanel.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/services/GameServices.h"

namespace gatehold {

namespace {

constexpr int kPostedScore = 100;

}  // namespace

engine::GameServices* LeaderboardPanel::Client() const {
  auto* client = runtime().FindSystem<engine::GameServices>();
  if (!client) engine::log::Warning("Leaderboard: no game-services client in this run");
  return client;
}

void LeaderboardPanel::OnFirstFrame() {
  if (engine::GameServices* client = Client()) {
    client->SetDebugLog(true);
    client->Activate();
  }
}

void LeaderboardPanel::LogIn() {
  if (engine::GameServices* client = Client()) {
    client->SignIn(
        [](bool success) { engine::log::Info(success ? "Login Sucess" : "Login failed"); });
  }
}

void LeaderboardPanel::OnShowLeaderBoard() {
  if (engine::GameServices* client = Client()) client->ShowLeaderboardUI(leaderboard);
}

void LeaderboardPanel::OnAddScoreToLeaderBorad() {
  engine::GameServices* client = Client();
  if (!client || !client->IsSignedIn()) return;
  client->ReportScore(kPostedScore, leaderboard, [](bool success) {
    engine::log::Info(success ? "Update Score Success" : "Update Score Fail");
  });
}

void LeaderboardPanel::OnLogOut() {
  if (engine::GameServices* client = Client()) client->SignOut();
}

}  // namespace gatehold
