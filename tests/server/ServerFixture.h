#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>

#include "server/Schema.h"
#include "server/ServerApi.h"
#include "server/SqlDatabase.h"
#include "support/TempFolder.h"

namespace gatehold::server {

// A live server on a free port of the loopback, on a fresh SQLite file or an emptied PostgreSQL
// database, and a client for it.
class LiveServer {
 public:
  explicit LiveServer(ApiSettings settings = {}, const std::string& postgres_url = "")
      : database_(postgres_url.empty()
                      ? OpenDatabase("sqlite:" + (folder_.path() / "server.db").string())
                      : OpenDatabase(postgres_url)),
        store_(*database_) {
    if (!postgres_url.empty()) {
      database_->Transact([](SqlSession& sql) {
        sql.Execute("DROP SCHEMA public CASCADE", {});
        sql.Execute("CREATE SCHEMA public", {});
      });
    }
    MigrateSchema(*database_);
    api_ = std::make_unique<ServerApi>(store_, verifier_, std::move(settings));
    api_->Install(http_);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::yield();
  }
  ~LiveServer() {
    http_.stop();
    thread_.join();
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(120);  // a replay under the sanitizers takes a while
    return client;
  }
  ServerStore& store() { return store_; }
  ServerApi& api() { return *api_; }
  int port() const { return port_; }
  int64_t SavedGameCount() {
    int64_t count = 0;
    database_->Transact([&](SqlSession& sql) {
      count = AsInt(sql.Query("SELECT COUNT(*) FROM saved_game_versions", {})[0][0]);
    });
    return count;
  }

  struct Reply {
    int status = 0;
    nlohmann::json body;
  };
  Reply Send(const std::string& method, const std::string& path, const nlohmann::json& body = {},
             const std::string& token = "") const {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Client client = Client();
    std::string text = body.is_null() ? std::string() : body.dump();
    httplib::Result result = method == "GET"      ? client.Get(path, headers)
                             : method == "DELETE" ? client.Delete(path, headers)
                             : method == "PUT"
                                 ? client.Put(path, headers, text, "application/json")
                                 : client.Post(path, headers, text, "application/json");
    if (!result) return {};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
  }

  // A new account, signed in: its id, key and token.
  struct Player {
    std::string account, key, token;
  };
  Player NewPlayer(const std::string& name = "") const {
    nlohmann::json body = nlohmann::json::object();
    if (!name.empty()) body["name"] = name;
    Reply made = Send("POST", "/v1/accounts", body);
    Player player{made.body.value("account", ""), made.body.value("key", ""), ""};
    Reply session =
        Send("POST", "/v1/sessions", {{"account", player.account}, {"key", player.key}});
    player.token = session.body.value("token", "");
    return player;
  }

 private:
  testing::TempFolder folder_;
  std::unique_ptr<SqlDatabase> database_;
  ServerStore store_;
  ScoreVerifier verifier_;
  std::unique_ptr<ServerApi> api_;
  httplib::Server http_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace gatehold::server
