#pragma once

#include <string>

#include "game/services/Toast.h"
#include "platform/Component.h"

namespace engine {
class GameServices;
class PreferenceStore;
}  // namespace engine

namespace gatehold {

// Buttons to the leaderboard of the game-services account: sign in, show the leaderboard, post
// the player's best score, sign out. It keeps no state; outcomes go to the log and the toast.
class LeaderboardPanel : public engine::Component {
 public:
  std::string leaderboard;
  engine::Handle<Toast> toast;  // setting, optional: where outcomes show

  void OnFirstFrame() override;

  void LogIn();
  void OnShowLeaderBoard();
  void OnAddScoreToLeaderBorad();
  void OnLogOut();

  // The score a post sends: the player's best ("Max_Points"), 0 for a damaged negative one.
  static int BestScore(engine::PreferenceStore& record);

 private:
  engine::GameServices* Client() const;
};

}  // namespace gatehold
