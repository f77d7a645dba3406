/*
 * Serves the game's HTTP API: accounts, sessions, device links, saved games and leaderboards.
 * Install hooks Admit in front of the routes, so cross-origin headers, compressed bodies and the
 * per-address limit are dealt with before a handler runs. A handler then typically signs the
 * caller in, parses the path and body through Take, calls the store and answers in JSON. SignedIn
 * and Take fill in the refusal themselves, so a handler must return as soon as either gives
 * nothing. Exceptions from the store end in the handler set by Install.
 */
#include "server/ServerApi.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>

#include "platform/Log.h"
#include "server/Requests.h"
#include "server/Secrets.h"

namespace gatehold::server {
namespace {

using nlohmann::json;

int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// dump() throws when a string is not valid UTF-8, so text from a client has to be checked before
// it is echoed here.
void Answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, std::string_view why) {
  Answer(response, status, json{{"error", why}});
}

// The parsed request, or nothing with the refusal answered.
template <typename T>
std::optional<T> Take(Parsed<T> parsed, httplib::Response& response) {
  if (auto* refused = std::get_if<Refusal>(&parsed)) {
    Refuse(response, refused->status, refused->why);
    return std::nullopt;
  }
  return std::move(std::get<T>(parsed));
}

// matches[0] is the whole path and matches[1] the first captured part; a route without a capture
// yields an empty string.
std::string PathPart(const httplib::Request& request) {
  return request.matches.size() > 1 ? request.matches[1].str() : std::string();
}

// Listings and commit answers leave the data out; only opening a game sends it.
json SavedGameJson(const SavedGame& game, bool with_data) {
  json out{{"name", game.name},
           {"description", game.description},
           {"played_seconds", game.played_seconds},
           {"modified_unix_ms", game.modified_ms}};
  if (with_data) out["data"] = game.data;
  return out;
}

}  // namespace

// The limiters and the queue read settings_, not the parameter, which has been moved from by then.
// Members are initialised in declaration order, so settings_ must stay declared ahead of them.
ServerApi::ServerApi(ServerStore& store, ScoreVerifier& verifier, ApiSettings settings)
    : store_(store),
      verifier_(verifier),
      settings_(std::move(settings)),
      per_address_(settings_.requests_per_second_per_address, settings_.burst),
      per_account_(settings_.requests_per_second_per_account, settings_.burst),
      verify_queue_(settings_.verify_workers, settings_.verify_queue) {
  // A clock given in the settings is kept, so time can be controlled from outside; the handlers
  // take the time from settings_.now_ms alone.
  if (!settings_.now_ms) settings_.now_ms = WallClockMs;
}

void ServerApi::Install(httplib::Server& server) {
  // Set to the largest body any route takes; the parsers apply the smaller limit to the other
  // requests.
  server.set_payload_max_length(kMaxBodyBytes);
  // Handled ends the request with what Admit wrote; Unhandled lets routing go on.
  server.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        return Admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
      });
  // The exception's own text goes to the log only, while the client gets a fixed sentence. A
  // database that is down answers 503 with Retry-After, since trying again may help; other
  // standard exceptions answer 500.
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
  // Covers errors the library raises itself, such as an unmatched path. An error that already has
  // a body, like a handler's "no such saved game", must keep it, hence the early return.
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    Refuse(response, response.status,
           response.status == 404 ? "no such path" : "the request cannot be served");
  });
  Route(server);
}

// Returns true when the request may go on to its route; on false the response is already complete.
// The order matters: cross-origin headers come first, so that a page on the allowed origin can
// also read the refusals below.
bool ServerApi::Admit(const httplib::Request& request, httplib::Response& response) {
  const std::string origin = request.get_header_value("Origin");
  // An empty setting allows no other origin. Without that test, a request with no Origin header
  // would equal the empty setting and be given the headers.
  if (!settings_.allowed_origin.empty() && origin == settings_.allowed_origin) {
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Vary", "Origin");
  }
  // A browser's preflight is answered here and never reaches the limiter. Other origins get a 204
  // too, but without the permission headers, so the browser blocks the real request.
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
  // Charged ahead of routing, so unknown paths and /health use up the address's share as well.
  if (!per_address_.Allow(request.remote_addr)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many requests from this address");
    return false;
  }
  return true;
}

// Returns the account behind the bearer token, or nothing once a 401 or 429 has been written.
std::optional<std::string> ServerApi::SignedIn(const httplib::Request& request,
                                               httplib::Response& response) {
  constexpr std::string_view kBearer = "Bearer ";
  std::string header = request.get_header_value("Authorization");
  // The prefix must match exactly, including its case; anything else leaves an empty token, which
  // fails the format check below.
  std::string token = header.starts_with(kBearer) ? header.substr(kBearer.size()) : std::string();
  std::optional<std::string> account;
  // A token that is not 64 lower-case hex digits is rejected without asking the store.
  if (IsLowerHex(token, 64)) account = store_.AccountOf(token, settings_.now_ms());
  if (!account) {
    response.set_header("WWW-Authenticate", "Bearer");
    Refuse(response, 401, "sign in first");
    return std::nullopt;
  }
  // Charged only after the token has named an account, so a bad token costs no account any of its
  // share here.
  if (!per_account_.Allow(*account)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many requests from this account");
    return std::nullopt;
  }
  return account;
}

void ServerApi::Route(httplib::Server& server) {
  // Wraps a member function as a route handler. The lambdas hold `this`, so this object must
  // outlive the server's use of them.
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
  server.Post("/v1/link-codes", bind(&ServerApi::MakeLinkCode));
  server.Post("/v1/devices", bind(&ServerApi::LinkDevice));
  server.Get("/v1/saved-games", bind(&ServerApi::ListSavedGames));
  // [^/]+ takes exactly one path segment. That also keeps the leaderboard routes below apart:
  // "/v1/leaderboards/x/rank" cannot match the plain board pattern.
  server.Get(R"(/v1/saved-games/([^/]+))", bind(&ServerApi::OpenSavedGame));
  server.Put(R"(/v1/saved-games/([^/]+))", bind(&ServerApi::CommitSavedGame));
  server.Delete(R"(/v1/saved-games/([^/]+))", bind(&ServerApi::DeleteSavedGame));
  server.Post(R"(/v1/leaderboards/([^/]+)/scores)", bind(&ServerApi::PostScore));
  server.Get(R"(/v1/leaderboards/([^/]+)/rank)", bind(&ServerApi::ShowRank));
  server.Get(R"(/v1/leaderboards/([^/]+))", bind(&ServerApi::ShowBoard));
}

// Needs no sign-in. The answer uses the name the store returns, because the requested one may be
// empty. The key goes to the client in this answer, and only the account id is logged.
void ServerApi::CreateAccount(const httplib::Request& request, httplib::Response& response) {
  auto made = Take(ParseNewAccount(request.body), response);
  if (!made) return;
  NewAccount account = store_.CreateAccount(made->name, settings_.now_ms());
  engine::log::Info("Server: account {} created", account.id);
  Answer(response, 201,
         json{{"account", account.id}, {"key", account.key}, {"name", account.name}});
}

void ServerApi::CreateSession(const httplib::Request& request, httplib::Response& response) {
  auto asked = Take(ParseSession(request.body), response);
  if (!asked) return;
  // Guessing keys costs an account its share of requests as it costs the address its own.
  if (!per_account_.Allow(asked->account)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many requests for this account");
    return;
  }
  std::optional<Session> session = store_.SignIn(asked->account, asked->key, settings_.now_ms());
  // An unknown account and a wrong key get one answer, so the reply does not tell which ids exist.
  if (!session) {
    Refuse(response, 401, "unknown account or wrong key");
    return;
  }
  Answer(response, 200,
         json{{"token", session->token},
              {"expires_unix_ms", session->expires_ms},
              {"name", store_.NameOf(asked->account)}});
}

void ServerApi::ShowAccount(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  Answer(response, 200, json{{"account", *account}, {"name", store_.NameOf(*account)}});
}

// The sign-in comes before the body is parsed, so a caller without a session gets 401 whatever was
// sent.
void ServerApi::RenameAccount(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto rename = Take(ParseRename(request.body), response);
  if (!rename) return;
  store_.Rename(*account, rename->name);
  Answer(response, 200, json{{"account", *account}, {"name", rename->name}});
}

// Reads no body: the token alone decides which account the code is for.
void ServerApi::MakeLinkCode(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  LinkCode link = store_.MakeLinkCode(*account, settings_.now_ms());
  Answer(response, 201, json{{"code", link.code}, {"expires_unix_ms", link.expires_ms}});
}

void ServerApi::LinkDevice(const httplib::Request& request, httplib::Response& response) {
  // Guessing codes costs the address its share of sign-ins on top of its share of requests.
  if (!per_account_.Allow("link " + request.remote_addr)) {
    response.set_header("Retry-After", "1");
    Refuse(response, 429, "too many link codes tried from this address");
    return;
  }
  auto link = Take(ParseLink(request.body), response);
  if (!link) return;
  // On success the new device receives the account id with a key, the same answer shape as
  // CreateAccount, and signs in through CreateSession from then on.
  std::optional<NewAccount> device = store_.RedeemLinkCode(link->code, settings_.now_ms());
  if (!device) {
    Refuse(response, 401, "unknown, used or expired link code");
    return;
  }
  engine::log::Info("Server: a device linked to account {}", device->id);
  Answer(response, 201,
         json{{"account", device->id}, {"key", device->key}, {"name", device->name}});
}

void ServerApi::ListSavedGames(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  // Starts as an explicit array so that an account without saved games gets [] and not null.
  json games = json::array();
  for (const SavedGame& game : store_.SavedGames(*account))
    games.push_back(SavedGameJson(game, /*with_data=*/false));
  Answer(response, 200, json{{"saved_games", games}});
}

void ServerApi::OpenSavedGame(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto name = Take(ParseSavedGameName(PathPart(request)), response);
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
  auto name = Take(ParseSavedGameName(PathPart(request)), response);
  if (!name) return;
  auto commit = Take(ParseCommit(request.body), response);
  if (!commit) return;
  // The modification time is the server's clock, not something the client reports, so a device
  // with a wrong clock cannot distort it. The fields are filled by position and must follow
  // SavedGame's order.
  SavedGame game{*name, commit->description, commit->played_seconds, settings_.now_ms(),
                 commit->data};
  Answer(response, 200,
         SavedGameJson(store_.CommitSavedGame(*account, commit->install, game), false));
}

void ServerApi::DeleteSavedGame(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto name = Take(ParseSavedGameName(PathPart(request)), response);
  if (!name) return;
  if (!store_.DeleteSavedGame(*account, *name)) {
    Refuse(response, 404, "no such saved game");
    return;
  }
  // Success has no body; deleting a name the store does not have answers 404.
  response.status = 204;
}

// The steps run from cheap to costly: sign-in, board name and body are all checked before the
// replay, and nothing is stored until the replay agrees with the claim.
void ServerApi::PostScore(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto board = Take(ParseBoardName(PathPart(request)), response);
  if (!board) return;
  auto post = Take(ParseScorePost(request.body), response);
  if (!post) return;
  // The lambda borrows `post` by reference, which holds because Run hands back the verdict before
  // this function goes on. Nothing back means the queue did not take the job: the score was not
  // judged, and the client is told when to try again.
  std::optional<Verdict> replayed =
      verify_queue_.Run([&] { return verifier_.Verify(post->recording, post->score); });
  if (!replayed) {
    response.set_header("Retry-After", std::to_string(verify_queue_.RetryAfterSeconds()));
    Refuse(response, 503, "the server is busy verifying other scores");
    return;
  }
  const Verdict& verdict = *replayed;
  if (!verdict.accepted) {
    engine::log::Info("Server: a score of {} from {} refused: {}", post->score, *account,
                      verdict.reason);
    // The verifier's reason is sent to the client as it is, so its texts must be fit for players
    // to see.
    Refuse(response, 422, verdict.reason);
    return;
  }
  // An accepted verdict means the claimed score equals the replayed one, so post->score can be
  // stored. A retry with the same post id is replayed again before the store recognises it.
  PostOutcome outcome = store_.PostScore(*account, post->post_id, *board, post->score,
                                         verdict.final_hash, settings_.now_ms());
  // Read after the post, so the rank takes this score into account; it belongs to the account's
  // best, which may be an earlier score.
  std::optional<BoardEntry> rank = store_.RankOf(*board, *account);
  // 201 for a newly added post, 200 for one already there, so a client that lost the first answer
  // can repeat it and still succeed. Rank 0 stands for no entry found.
  Answer(response, outcome == PostOutcome::kAdded ? 201 : 200,
         json{{"score", post->score},
              {"final_hash", verdict.final_hash},
              {"already_posted", outcome == PostOutcome::kAlreadyPosted},
              {"rank", rank ? rank->rank : 0}});
}

// Open to callers without a session.
void ServerApi::ShowBoard(const httplib::Request& request, httplib::Response& response) {
  auto board = Take(ParseBoardName(PathPart(request)), response);
  if (!board) return;
  // Keeps "?top=" apart from no parameter at all: the first passes an empty string, which ParseTop
  // refuses, the second a null pointer, which gives 10. The optional also owns the text the
  // pointer refers to during the call.
  std::optional<std::string> top_text;
  if (request.has_param("top")) top_text = request.get_param_value("top");
  auto top = Take(ParseTop(top_text ? &*top_text : nullptr), response);
  if (!top) return;
  json entries = json::array();
  for (const BoardEntry& entry : store_.Top(*board, *top))
    entries.push_back(json{{"rank", entry.rank}, {"name", entry.name}, {"score", entry.score}});
  Answer(response, 200, json{{"leaderboard", *board}, {"entries", entries}});
}

void ServerApi::ShowRank(const httplib::Request& request, httplib::Response& response) {
  auto account = SignedIn(request, response);
  if (!account) return;
  auto board = Take(ParseBoardName(PathPart(request)), response);
  if (!board) return;
  std::optional<BoardEntry> entry = store_.RankOf(*board, *account);
  // An account that has no entry on the board gets 404 here, whereas PostScore reports that case
  // as rank 0.
  if (!entry) {
    Refuse(response, 404, "no score on this leaderboard");
    return;
  }
  Answer(response, 200,
         json{{"rank", entry->rank}, {"name", entry->name}, {"score", entry->score}});
}

}  // namespace gatehold::server
