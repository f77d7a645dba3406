#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/RateLimiter.h"
#include "server/ScoreVerifier.h"
#include "server/ServerStore.h"
#include "server/VerifyQueue.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace gatehold::server {

struct ApiSettings {
  // The one web origin whose pages may call the server (CORS); empty: none.
  std::string allowed_origin;
  double requests_per_second_per_address = 20.0;
  double requests_per_second_per_account = 10.0;
  double burst = 40.0;
  int verify_workers = 0;  // score replays at once; 0: one per core
  int verify_queue = -1;   // posts that may wait for a replay (beyond: 503); -1: twice the workers
  std::function<int64_t()> now_ms;  // the wall clock unless a test sets one
};

// The HTTP and JSON interface: accounts and sessions, saved games, leaderboards (docs/services.md).
// Every body and parameter is checked for type, range and size before it reaches the store;
// a request is answered with JSON, an error as {"error": "..."}.
class ServerApi {
 public:
  ServerApi(ServerStore& store, ScoreVerifier& verifier, ApiSettings settings);

  void Install(httplib::Server& server);
  VerifyQueue& verify_queue() { return verify_queue_; }

 private:
  void Route(httplib::Server& server);
  bool Admit(const httplib::Request& request, httplib::Response& response);
  // The account a request's bearer token signs in; answers 401 (or 429) itself when none.
  std::optional<std::string> SignedIn(const httplib::Request& request, httplib::Response& response);

  void CreateAccount(const httplib::Request& request, httplib::Response& response);
  void CreateSession(const httplib::Request& request, httplib::Response& response);
  void ShowAccount(const httplib::Request& request, httplib::Response& response);
  void RenameAccount(const httplib::Request& request, httplib::Response& response);
  void MakeLinkCode(const httplib::Request& request, httplib::Response& response);
  void LinkDevice(const httplib::Request& request, httplib::Response& response);
  void ListSavedGames(const httplib::Request& request, httplib::Response& response);
  void OpenSavedGame(const httplib::Request& request, httplib::Response& response);
  void CommitSavedGame(const httplib::Request& request, httplib::Response& response);
  void DeleteSavedGame(const httplib::Request& request, httplib::Response& response);
  void PostScore(const httplib::Request& request, httplib::Response& response);
  void ShowBoard(const httplib::Request& request, httplib::Response& response);
  void ShowRank(const httplib::Request& request, httplib::Response& response);

  ServerStore& store_;
  ScoreVerifier& verifier_;
  ApiSettings settings_;
  RateLimiter per_address_;
  RateLimiter per_account_;
  VerifyQueue verify_queue_;
};

}  // namespace gatehold::server
