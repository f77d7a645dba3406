/*
 * Starts the server inside the test process and talks to it over real HTTP. The constructor
 * prepares the database, installs the API on the HTTP server, binds a port and then listens on a
 * second thread; the destructor ends that thread before the state it uses goes away. Send turns a
 * method, path, JSON body and token into one request, and NewPlayer builds on it to make an
 * account and open a session.
 */
#include "server/ServerFixture.h"

#include <httplib.h>

#include <thread>
#include <utility>

#include "server/Schema.h"
#include "server/SqlDatabase.h"
#include "support/TempFolder.h"

namespace gatehold::server {

// Members are destroyed in reverse order, so the folder outlives the database whose file may lie
// in it, and the database outlives the store built on it.
struct LiveServer::Parts {
  testing::TempFolder folder;
  std::unique_ptr<SqlDatabase> database;
  ServerStore store;
  ScoreVerifier verifier;
  std::unique_ptr<ServerApi> api;
  httplib::Server http;
  int port = 0;
  std::thread thread;

  explicit Parts(const std::string& postgres_url)
      : database(postgres_url.empty()
                     ? OpenDatabase("sqlite:" + (folder.path() / "server.db").string())
                     : OpenDatabase(postgres_url)),
        store(*database) {}
};

LiveServer::LiveServer(ApiSettings settings, const std::string& postgres_url)
    : parts_(std::make_unique<Parts>(postgres_url)) {
  Parts& parts = *parts_;
  // A PostgreSQL database may still hold an earlier server's tables, so they are dropped before
  // MigrateSchema runs; the SQLite file is new for this server.
  if (!postgres_url.empty()) {
    parts.database->Transact([](SqlSession& sql) {
      sql.Execute("DROP SCHEMA public CASCADE", {});
      sql.Execute("CREATE SCHEMA public", {});
    });
  }
  MigrateSchema(*parts.database);
  parts.api = std::make_unique<ServerApi>(parts.store, parts.verifier, std::move(settings));
  parts.api->Install(parts.http);
  // Binding here, before the thread starts, makes the port known to the constructor; the wait
  // below then keeps a test from sending or stopping before the server runs.
  parts.port = parts.http.bind_to_any_port("127.0.0.1");
  parts.thread = std::thread([&parts] { parts.http.listen_after_bind(); });
  while (!parts.http.is_running()) std::this_thread::yield();
}

LiveServer::~LiveServer() {
  parts_->http.stop();
  parts_->thread.join();
}

httplib::Client LiveServer::Client() const {
  httplib::Client client("127.0.0.1", parts_->port);
  client.set_read_timeout(120);  // a replay under the sanitizers takes a while
  return client;
}

ServerStore& LiveServer::store() {
  return parts_->store;
}

ServerApi& LiveServer::api() {
  return *parts_->api;
}

int LiveServer::port() const {
  return parts_->port;
}

int64_t LiveServer::SavedGameCount() {
  int64_t count = 0;
  parts_->database->Transact([&](SqlSession& sql) {
    count = AsInt(sql.Query("SELECT COUNT(*) FROM saved_game_versions", {})[0][0]);
  });
  return count;
}

LiveServer::Reply LiveServer::Send(const std::string& method, const std::string& path,
                                   const nlohmann::json& body, const std::string& token) const {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Client client = Client();
  std::string text = body.is_null() ? std::string() : body.dump();
  httplib::Result result = method == "GET"      ? client.Get(path, headers)
                           : method == "DELETE" ? client.Delete(path, headers)
                           : method == "PUT" ? client.Put(path, headers, text, "application/json")
                                             : client.Post(path, headers, text, "application/json");
  if (!result) return {};
  // Parsing without exceptions turns a body that is not JSON, such as the empty one of a 204, into
  // a discarded value; no answer at all gives status 0 and a null body.
  return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

LiveServer::Player LiveServer::NewPlayer(const std::string& name) const {
  nlohmann::json body = nlohmann::json::object();
  if (!name.empty()) body["name"] = name;
  Reply made = Send("POST", "/v1/accounts", body);
  Player player{made.body.value("account", ""), made.body.value("key", ""), ""};
  Reply session = Send("POST", "/v1/sessions", {{"account", player.account}, {"key", player.key}});
  player.token = session.body.value("token", "");
  return player;
}

}  // namespace gatehold::server
