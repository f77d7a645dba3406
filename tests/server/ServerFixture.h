#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ServerApi.h"
#include "support/JsonPrinting.h"

namespace httplib {
class Client;
}  // namespace httplib

namespace gatehold::server {

// A live server on a free port of the loopback, on a fresh SQLite file or an emptied PostgreSQL
// database, and a client for it. The server and its HTTP library are built in a unit of their
// own; a test that speaks HTTP itself includes <httplib.h>.
class LiveServer {
 public:
  explicit LiveServer(ApiSettings settings = {}, const std::string& postgres_url = "");
  ~LiveServer();
  LiveServer(const LiveServer&) = delete;
  LiveServer& operator=(const LiveServer&) = delete;

  httplib::Client Client() const;
  ServerStore& store();
  ServerApi& api();
  int port() const;
  int64_t SavedGameCount();

  struct Reply {
    int status = 0;
    nlohmann::json body;
  };
  Reply Send(const std::string& method, const std::string& path, const nlohmann::json& body = {},
             const std::string& token = "") const;

  // A new account, signed in: its id, key and token.
  struct Player {
    std::string account, key, token;
  };
  Player NewPlayer(const std::string& name = "") const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace gatehold::server
