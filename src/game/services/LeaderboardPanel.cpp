/*
 * Passes button presses on to the game-services client, which is looked up anew each time, so a
 * run without one only logs a warning. Sign-in and score posting finish in completions that carry
 * a handle to the panel, since it may be gone by then. Their log line is written either way, the
 * toast only while the panel lives.
 */
#include "game/services/LeaderboardPanel.h"

#include "game/core/PlayerRecord.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/services/GameServices.h"

namespace gatehold {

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
    client->SignIn([self = engine::HandleOf(*this)](bool success) {
      engine::log::Info(success ? "Login Sucess" : "Login failed");
      if (!self) return;
      engine::GameServices* services = self->Client();
      // An empty name, which is also what a vanished client gives, shortens the toast to "Signed
      // in".
      std::string name = services ? services->UserName() : std::string();
      ToastOn(self->toast, !success       ? "Sign-in failed"
                           : name.empty() ? std::string("Signed in")
                                          : "Signed in as " + name);
    });
  }
}

void LeaderboardPanel::OnShowLeaderBoard() {
  if (engine::GameServices* client = Client()) client->ShowLeaderboardUI(leaderboard);
}

void LeaderboardPanel::OnAddScoreToLeaderBorad() {
  engine::GameServices* client = Client();
  if (!client) return;
  // Posting doesn't start a sign-in by itself; the player has to do that first.
  if (!client->IsSignedIn()) {
    ToastOn(toast, "Sign in to post your score");
    return;
  }
  // Copied into the completion, so the toast names the score that was sent even if the record has
  // risen since.
  int best = BestScore(runtime().preferences());
  client->ReportScore(best, leaderboard, [self = engine::HandleOf(*this), best](bool success) {
    engine::log::Info(success ? "Update Score Success" : "Update Score Fail");
    if (self)
      ToastOn(self->toast, success ? "Best score " + std::to_string(best) + " posted"
                                   : std::string("Posting the score failed"));
  });
}

int LeaderboardPanel::BestScore(engine::PreferenceStore& record) {
  int best = record.GetInt(keys::kMaxPoints);
  if (best < 0) {
    engine::log::Warning("{} reads {}; posting 0", keys::kMaxPoints, best);
    return 0;
  }
  return best;
}

void LeaderboardPanel::OnLogOut() {
  engine::GameServices* client = Client();
  if (!client) return;
  // Asked before SignOut, because afterwards the answer wouldn't tell whether there was an account
  // to leave.
  bool was_signed_in = client->IsSignedIn();
  client->SignOut();
  if (was_signed_in) ToastOn(toast, "Signed out");
}

}  // namespace gatehold
