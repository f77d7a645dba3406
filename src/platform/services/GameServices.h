#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A game-services account as the game sees it: the local user and sign-in, saved games and a
// leaderboard. Every completion is called later on the main thread (a frame or more after the
// request, as a network service's would), never from inside the call that made the request.

struct GameServicesConfig {
  bool saved_games = false;
};

// What is known of a saved game. `played_seconds` is the played time its last commit gave.
struct SavedGameMetadata {
  std::string name;
  std::string description;
  int64_t played_seconds = 0;
  int64_t modified_unix_ms = 0;
  // Set by an open: a commit or a read needs an opened game.
  bool open = false;
};

enum class SelectStatus { kSelected, kClosedByPlayer, kFailed };
enum class RequestStatus { kSuccess, kFailed };
enum class DataSource { kCacheOrNetwork, kNetworkOnly };
enum class ConflictRule { kLongestPlayedTime };

struct SavedGameUpdate {
  int64_t played_seconds = 0;
  std::string description;
};

struct SelectDialogRequest {
  std::string title;
  int max_shown = 5;
  bool allow_create = true;
  bool allow_delete = true;
};

class GameServices {
 public:
  using SignInDone = std::function<void(bool success)>;
  using Selected = std::function<void(SelectStatus, const SavedGameMetadata&)>;
  using Opened = std::function<void(RequestStatus, const SavedGameMetadata&)>;
  using Written = std::function<void(RequestStatus, const SavedGameMetadata&)>;
  using DataRead = std::function<void(RequestStatus, const std::vector<uint8_t>&)>;
  using ScoreReported = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  // Set-up. Saved games answer only once a configuration with them enabled is initialised.
  virtual void Configure(const GameServicesConfig& config) = 0;
  virtual void Initialize() = 0;
  virtual void SetDebugLog(bool enabled) = 0;
  // Makes this client the one whose local user the game signs in.
  virtual void Activate() = 0;

  // The local user.
  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(SignInDone done) = 0;
  virtual void SignOut() = 0;
  virtual std::string UserName() const = 0;
  // A picture's resource path, or empty when the user has none.
  virtual std::string UserPicture() const = 0;

  // Saved games.
  virtual void ShowSelectSavedGameUI(const SelectDialogRequest& request, Selected done) = 0;
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictRule rule, Opened done) = 0;
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                            std::vector<uint8_t> data, Written done) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game, DataRead done) = 0;

  // Leaderboards.
  virtual void ShowLeaderboardUI(const std::string& leaderboard) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboard, ScoreReported done) = 0;
};

}  // namespace engine
