#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {
class GameServices;
}

namespace gatehold {

// Buttons to the leaderboard of the game-services account: sign in, show the leaderboard, post
// a score of 100, sign out. It keeps no state; outcomes go to the log only.
class LeaderboardPanel : public engine::Component {
 public:
  std::string leaderboard;

  void OnFirstFrame() override;

  void LogIn();
  void OnShowLeaderBoard();
  void OnAddScoreToLeaderBorad();
  void OnLogOut();

 private:
  engine::GameServices* Client() const;
};

}  // namespace gatehold
