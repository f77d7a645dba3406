#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/HttpWorker.h"
#include "platform/services/ServiceAccount.h"

namespace gatehold::app {

struct ServerAccountOptions {
  std::string server;                 // "https://host[:port][/base]"
  std::filesystem::path data_folder;  // holds the account's key, readable by its owner alone
  std::string install_id;             // this install's name for its versions of saved games
  std::string player_name;            // the name a new account takes
  // The recording of the battle that scored `score` (the server replays it before it accepts
  // the score); empty when there is none.
  std::function<std::optional<std::string>(int64_t score)> recording_of_score;
  // A link code from another device, redeemed at once: this device takes that device's account.
  std::string link_code;
  // A busy server's score post is sent again after these waits, one after another.
  std::vector<std::chrono::milliseconds> busy_retries = {
      std::chrono::seconds(2), std::chrono::seconds(5), std::chrono::seconds(15),
      std::chrono::seconds(30), std::chrono::seconds(60)};
};

// The account on a game-services server (gatehold-server, docs/services.md): made on first use
// with a random key kept in the data folder, signed in by trading the key for a session token,
// and signed in again when the token expires. The network is used off the main thread; when
// the server cannot be reached the game plays on, and the log says so once.
class ServerAccount final : public engine::ServiceAccount {
 public:
  explicit ServerAccount(ServerAccountOptions options);
  ~ServerAccount() override;

  std::string PlayerName() const override { return player_; }
  void SignIn(std::function<void(bool)> done) override;
  void SavedGames(Done<std::vector<engine::SavedGameVersion>> done) override;
  void Open(const std::string& name, Done<engine::SavedGameVersion> done) override;
  void Read(const std::string& name, Done<std::vector<uint8_t>> done) override;
  void Commit(const engine::SavedGameVersion& game, std::function<void(bool)> done) override;
  void Delete(const std::string& name, std::function<void(bool)> done) override;
  void Scores(const std::string& leaderboard, Done<std::vector<engine::ScoreEntry>> done) override;
  void ReportScore(const std::string& leaderboard, int64_t score,
                   std::function<void(bool)> done) override;
  std::string_view Server() const override { return options_.server; }
  void MakeLinkCode(Done<engine::DeviceLinkCode> done) override;
  void Link(const std::string& code, std::function<void(bool)> done) override;
  void Poll() override;

 private:
  struct Key {
    std::string account;
    std::string key;
  };
  // The account and key a key file or the server's answer holds; none unless both are well formed.
  static std::optional<Key> KeyIn(const nlohmann::json& document);
  std::optional<Key> LoadKey() const;
  bool StoreKey(const Key& key) const;
  // Keeps the key file of the account a link replaces beside it, so that account is not lost.
  void SetAsideKey() const;
  void PostScore(engine::HttpRequest request, std::size_t tries, std::function<void(bool)> done);
  void StartSession(const Key& key, std::function<void(bool)> done);
  // Sends a request that needs the session; a session that expired is renewed once.
  void Authorized(engine::HttpRequest request, std::function<void(engine::HttpReply)> done,
                  bool renewed = false);
  // Whether a reply is a success; a failure is logged (the unreachable server once).
  bool Answered(const engine::HttpReply& reply, int expected, std::string_view what);

  ServerAccountOptions options_;
  engine::HttpWorker http_;
  std::filesystem::path key_file_;
  std::string player_ = "Player";
  std::string token_;
  bool said_offline_ = false;
  struct Retry {
    std::chrono::steady_clock::time_point due;
    std::function<void()> send;
  };
  std::vector<Retry> retries_;
  // While the link code of the options is redeemed, sign-ins wait for it.
  bool linking_ = false;
  std::vector<std::function<void(bool)>> signing_in_after_link_;
};

}  // namespace gatehold::app
