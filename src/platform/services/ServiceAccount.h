#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFiles.h"

namespace engine {

// A code that gives another device this account, for the player to read off this screen and
// type on the other.
struct DeviceLinkCode {
  std::string code;
  int64_t expires_unix_ms = 0;
};

// Where a game-services account keeps its saved games and leaderboards: a folder on this
// machine (FolderAccount) or a game-services server (the program's ServerAccount). Every answer
// comes on the main thread: a folder answers inside the call, a server from Poll once its answer
// arrived. An empty optional or false is a failure, already logged.
class ServiceAccount {
 public:
  template <typename T>
  using Done = std::function<void(std::optional<T>)>;

  virtual ~ServiceAccount() = default;

  // The account's player name, once known ("Player" before).
  virtual std::string PlayerName() const = 0;
  // Makes the account usable: a server's account is made on first use, then signed in.
  virtual void SignIn(std::function<void(bool success)> done) = 0;

  // Each saved game as its longest-played version (without its bytes), the latest written first.
  virtual void SavedGames(Done<std::vector<SavedGameVersion>> done) = 0;
  // The version the conflict rule keeps, the others removed; a version with only the name when
  // there is none yet.
  virtual void Open(const std::string& name, Done<SavedGameVersion> done) = 0;
  // The bytes of the version the conflict rule keeps, removing nothing.
  virtual void Read(const std::string& name, Done<std::vector<uint8_t>> done) = 0;
  // Writes this install's version.
  virtual void Commit(const SavedGameVersion& game, std::function<void(bool)> done) = 0;
  virtual void Delete(const std::string& name, std::function<void(bool)> done) = 0;

  virtual void Scores(const std::string& leaderboard, Done<std::vector<ScoreEntry>> done) = 0;
  virtual void ReportScore(const std::string& leaderboard, int64_t score,
                           std::function<void(bool)> done) = 0;

  // The server the account lives on; empty for a folder on this machine.
  virtual std::string_view Server() const { return {}; }
  // A new link code for another device; a folder's account has none.
  virtual void MakeLinkCode(Done<DeviceLinkCode> done) { done(std::nullopt); }
  // Makes the account whose link code this is this device's account, with a key of its own.
  virtual void Link(const std::string& /*code*/, std::function<void(bool)> done) { done(false); }

  // Runs the answers that arrived; called once a frame on the main thread.
  virtual void Poll() {}
};

}  // namespace engine
