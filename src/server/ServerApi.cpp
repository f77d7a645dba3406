#include "server/ServerApi.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>

#include "platform/Log.h"
#include "server/RequestChecks.h"
#include "server/Secrets.h"

namespace gatehold::server {
namespace {

using nlohmann::json;

int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, std::string_view why) {
  Answer(response, status, json{{"error", why}});
}

// The body as a JSON object, or nothing with the answer given.
std::optional<json> ObjectBody(const httplib::Request& request, httplib::Response& response,
                               std::size_t max_bytes) {
  if (request.body.size() > max_bytes) {
    Refuse(response, 413, "the body is too large");
    return std::nullopt;
  }
  json body = json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (!body.is_object()) {
    Refuse(response, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  return body;
}

// A string field that passes `check`; nothing (and a 400) otherwise. An absent optional field
// reads as the empty string.
template <typename Check>
std::optional<std::string> TextField(const json& body, const char* name, Check check,
                                     httplib::Response& response, bool optional = false) {
  auto it = body.find(name);
  if (it == body.end() && optional) return std::string();
  if (it == body.end() || !it->is_string() || !check(it->get_ref<const std::string&>())) {
    Refuse(response, 400, std::string("bad or missing field: ") + name);
    return std::nullopt;
  }
  return it->get<std::string>();
}

std::optional<int64_t> IntegerField(const json& body, const char* name, int64_t low, int64_t high,
                                    httplib::Response& response) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer()) {
    Refuse(response, 400, std::string("bad or missing field: ") + name);
    return std::nullopt;
  }
  // An unsigned JSON number past int64 is out of range, not wrapped.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high)) {
    Refuse(response, 400, std::string("out of range: ") + name);
    return std::nullopt;
  }
  int64_t value = it->get<int64_t>();
  if (value < low || value > high) {
    Refuse(response, 400, std::string("out of range: ") + name);
    return std::nullopt;
  }
  return value;
}

json SavedGameJson(const SavedGame& game, bool with_data) {
  json out{{"name", game.name},
           {"description", game.description},
           {"played_seconds", game.played_seconds},
           {"modified_unix_ms", game.modified_ms}};
  if (with_data) out["data"] = game.data;
  return out;
}

std::optional<std::string> PathName(const httplib::Request& request, httplib::Response& response,
                                    std::size_t max_bytes) {
  std::string name = request.matches.size() > 1 ? request.matches[1].str() : std::string();
  if (!IsPlainText(name, max_bytes)) {
    Refuse(response, 400, "bad name in the path");
    return std::nullopt;
  }
  return name;
}

constexpr int64_t kCenturySeconds = 100LL * 365 * 24 * 60 * 60;
constexpr int64_t kMaxTop = 100;

}  // namespace

ServerApi::ServerApi(ServerStore& store, ScoreVerifier& verifier, ApiSettings settings)
    : store_(store),
      verifier_(verifier),
      settings_(std::move(settings)),
      per_address_(settings_.requests_per_second_per_address, settings_.burst),
      per_account_(settings_.requests_per_second_per_account, settings_.burst) {
  if (!settings_.now_ms) settings_.now_ms = WallClockMs;
}

void ServerApi::Install(httplib::Server& server) {
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        return Admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
      });
  server.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        std::string what = "unknown";
        bool unavailable = false;
        try {
          std::rethrow_exception(error);
        } catch (const DatabaseUnavailable& e) {
          what = e.what();
          unavailable = true;
        } catch (const std::exception& e) {
          what = e.what();
        }
        engine::log::Error("Server: a request failed: {}", what);
        if (unavailable) response.set_header("Retry-After", "1");
        Refuse(response, unavailable ? 503 : 500,
               unavailable ? "the database is unavailable" : "the server failed");
      });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    Refuse(response, response.status,
           response.status == 404 ? "no such path" : "the request cannot be served");
  });
  Route(server);
}

bool ServerApi::Admit(const httplib::Request& request, httplib::Response& response) {
  const std::string origin = request.get_header_value("Origin");
  if (!settings_.allowed_origin.empty() && origin == settings_.allowed_origin) {
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Vary", "Origin");
  }
  if (request.method == "OPTIONS") {
    if (response.has_header("Access-Control-Allow-Origin")) {
      response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
      response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      response.set_header("Access-Control-Max-Age", "600");
    }
    response.status = 204;
    return false;
  }
  // A compressed body would be inflated past every cap before a handler saw its size.
  if (request.has_header("Content-Encoding") &&
      request.get_header_value("Content-Encoding") != "identity") {
    Refuse(response, 415, "compressed bodies are not accepted");
    return false;
  }
  if (!per_address_.Allow(request.remote_addr)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many requests from this address");
    return false;
  }
  return true;
}

std::optional<std::string> ServerApi::SignedIn(const httplib::Request& request,
                                               httplib::Response& response) {
  constexpr std::string_view kBearer = "Bearer ";
  std::string header = request.get_header_value("Authorization");
  std::string token = header.starts_with(kBearer) ? header.substr(kBearer.size()) : std::string();
  std::optional<std::string> account;
  if (IsLowerHex(token, 64)) account = store_.AccountOf(token, settings_.now_ms());
  if (!account) {
    response.set_header("WWW-Authenticate", "Bearer");
    Refuse(response, 401, "sign in first");
    return std::nullopt;
  }
  if (!per_account_.Allow(*account)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many requests from this account");
    return std::nullopt;
  }
  return account;
}

void ServerApi::Route(httplib::Server& server) {
  auto bind = [this](void (ServerApi::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      (this->*handler)(request, response);
    };
  };
  server.Get("/health", [this](const httplib::Request&, httplib::Response& response) {
    store_.Top("health", 1);  // throws, and answers 503, when the database is down
    Answer(response, 200, json{{"status", "ok"}});
  });
  server.Post("/v1/accounts", bind(&ServerApi::CreateAccount));
  server.Post("/v1/sessions", bind(&ServerApi::CreateSession));
  server.Get("/v1/account", bind(&ServerApi::ShowAccount));
  server.Put("/v1/account", bind(&ServerApi::RenameAccount));
  server.Get("/v1/saved-games", bind(&ServerApi::ListSavedGames));
  server.Get(R"(/v1/saved-games/([^/]+))", bind(&ServerApi::OpenSavedGame));
  server.Put(R"(/v1/saved-games/([^/]+))", bind(&ServerApi::CommitSavedGame));
  server.Delete(R"(/v1/saved-games/([^/]+))", bind(&ServerApi::DeleteSavedGame));
  server.Post(R"(/v1/leaderboards/([^/]+)/scores)", bind(&ServerApi::PostScore));
  server.Get(R"(/v1/leaderboards/([^/]+)/rank)", bind(&ServerApi::ShowRank));
  server.Get(R"(/v1/leaderboards/([^/]+))", bind(&ServerApi::ShowBoard));
}

void ServerApi::CreateAccount(const httplib::Request& request, httplib::Response& response) {
  auto body = ObjectBody(request, response, kMaxSmallBodyBytes);
  if (!body) return;
  auto name = TextField(
      *body, "name", [](const std::string& t) { return IsPlainText(t, kMaxPlayerNameBytes); },
      response, /*optional=*/true);
  if (!name) return;
  NewAccount account = store_.CreateAccount(*name, settings_.now_ms());
  engine::log::Info("Server: account {} created", account.id);
  Answer(response, 201,
         json{{"account", account.id}, {"key", account.key}, {"name", account.name}});
}

void ServerApi::CreateSession(const httplib::Request& request, httplib::Response& response) {
  auto body = ObjectBody(request, response, kMaxSmallBodyBytes);
  if (!body) return;
  auto account = TextField(
      *body, "account", [](const std::string& t) { return IsLowerHex(t, 32); }, response);
  if (!account) return;
  auto key = TextField(
      *body, "key", [](const std::string& t) { return IsLowerHex(t, 64); }, response);
  if (!key) return;
  // Guessing keys costs an account its share of requests as it costs the address its own.
  if (!per_account_.Allow(*account)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many requests for this account");
    return;
  }
  std::optional<Session> session = store_.SignIn(*account, *key, settings_.now_ms());
  if (!session) {
    Refuse(response, 401, "unknown account or wrong key");
    return;
  }
  Answer(response, 200,
         json{{"token", session->token},
              {"expires_unix_ms", session->expires_ms},
              {"name", store_.NameOf(*account)}});
}

void ServerApi::ShowAccount(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  Answer(response, 200, json{{"account", *account}, {"name", store_.NameOf(*account)}});
}

void ServerApi::RenameAccount(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto body = ObjectBody(request, response, kMaxSmallBodyBytes);
  if (!body) return;
  auto name = TextField(
      *body, "name", [](const std::string& t) { return IsPlainText(t, kMaxPlayerNameBytes); },
      response);
  if (!name) return;
  store_.Rename(*account, *name);
  Answer(response, 200, json{{"account", *account}, {"name", *name}});
}

void ServerApi::ListSavedGames(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  json games = json::array();
  for (const SavedGame& game : store_.SavedGames(*account))
    games.push_back(SavedGameJson(game, /*with_data=*/false));
  Answer(response, 200, json{{"saved_games", games}});
}

void ServerApi::OpenSavedGame(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto name = PathName(request, response, kMaxSavedGameNameBytes);
  if (!name) return;
  std::optional<SavedGame> game = store_.OpenSavedGame(*account, *name);
  if (!game) {
    Refuse(response, 404, "no such saved game");
    return;
  }
  Answer(response, 200, SavedGameJson(*game, /*with_data=*/true));
}

void ServerApi::CommitSavedGame(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto name = PathName(request, response, kMaxSavedGameNameBytes);
  if (!name) return;
  auto body = ObjectBody(request, response, kMaxSmallBodyBytes);
  if (!body) return;
  auto install = TextField(
      *body, "install", [](const std::string& t) { return IsInstallId(t); }, response);
  if (!install) return;
  auto description = TextField(
      *body, "description",
      [](const std::string& t) { return t.empty() || IsPlainText(t, kMaxDescriptionBytes); },
      response, /*optional=*/true);
  if (!description) return;
  auto played = IntegerField(*body, "played_seconds", 0, kCenturySeconds, response);
  if (!played) return;
  auto data = TextField(
      *body, "data",
      [](const std::string& t) { return Base64Bytes(t, kMaxSavedGameBytes).has_value(); },
      response);
  if (!data) return;
  SavedGame game{*name, *description, *played, settings_.now_ms(), *data};
  Answer(response, 200, SavedGameJson(store_.CommitSavedGame(*account, *install, game), false));
}

void ServerApi::DeleteSavedGame(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto name = PathName(request, response, kMaxSavedGameNameBytes);
  if (!name) return;
  if (!store_.DeleteSavedGame(*account, *name)) {
    Refuse(response, 404, "no such saved game");
    return;
  }
  response.status = 204;
}

void ServerApi::PostScore(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  std::string board = request.matches.size() > 1 ? request.matches[1].str() : std::string();
  if (!IsBoardName(board)) {
    Refuse(response, 400, "bad leaderboard name");
    return;
  }
  auto body = ObjectBody(request, response, kMaxBodyBytes);
  if (!body) return;
  auto post_id = TextField(
      *body, "post_id", [](const std::string& t) { return IsLowerHex(t, kPostIdBytes); }, response);
  if (!post_id) return;
  auto score = IntegerField(*body, "score", 0, INT32_MAX, response);
  if (!score) return;
  auto recording = TextField(
      *body, "recording", [](const std::string& t) { return !t.empty(); }, response);
  if (!recording) return;
  Verdict verdict = verifier_.Verify(*recording, *score);
  if (!verdict.accepted) {
    engine::log::Info("Server: a score of {} from {} refused: {}", *score, *account,
                      verdict.reason);
    Refuse(response, 422, verdict.reason);
    return;
  }
  PostOutcome outcome =
      store_.PostScore(*account, *post_id, board, *score, verdict.final_hash, settings_.now_ms());
  std::optional<BoardEntry> rank = store_.RankOf(board, *account);
  Answer(response, outcome == PostOutcome::kAdded ? 201 : 200,
         json{{"score", *score},
              {"final_hash", verdict.final_hash},
              {"already_posted", outcome == PostOutcome::kAlreadyPosted},
              {"rank", rank ? rank->rank : 0}});
}

void ServerApi::ShowBoard(const httplib::Request& request, httplib::Response& response) {
  std::string board = request.matches.size() > 1 ? request.matches[1].str() : std::string();
  if (!IsBoardName(board)) {
    Refuse(response, 400, "bad leaderboard name");
    return;
  }
  int64_t top = 10;
  if (request.has_param("top")) {
    const std::string text = request.get_param_value("top");
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, top);
    if (error != std::errc() || stop != end || top < 1 || top > kMaxTop) {
      Refuse(response, 400, "top is 1 to 100");
      return;
    }
  }
  json entries = json::array();
  for (const BoardEntry& entry : store_.Top(board, top))
    entries.push_back(json{{"rank", entry.rank}, {"name", entry.name}, {"score", entry.score}});
  Answer(response, 200, json{{"leaderboard", board}, {"entries", entries}});
}

void ServerApi::ShowRank(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  std::string board = request.matches.size() > 1 ? request.matches[1].str() : std::string();
  if (!IsBoardName(board)) {
    Refuse(response, 400, "bad leaderboard name");
    return;
  }
  std::optional<BoardEntry> entry = store_.RankOf(board, *account);
  if (!entry) {
    Refuse(response, 404, "no score on this leaderboard");
    return;
  }
  Answer(response, 200,
         json{{"rank", entry->rank}, {"name", entry->name}, {"score", entry->score}});
}

}  // namespace gatehold::server
