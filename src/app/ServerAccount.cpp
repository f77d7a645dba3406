/*
 * Plays the part of an account on a game server, over HTTP: a key kept in a file is traded for a
 * session token, and the token goes with the requests for saved games, link codes and score posts.
 * Results come back through callbacks. Authorized adds the token and, on a 401, signs in again
 * with the stored key and repeats the request once. Poll drives the HTTP client and the delayed
 * score posts, so it must keep being called. While a link code is being redeemed, sign-ins wait in
 * a queue.
 */
#include "app/ServerAccount.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/services/AtomicFile.h"

namespace gatehold::app {

// The account speaks the engine's types of saved games, scores and requests.
using engine::CleanPlayerName;
using engine::DecodeBase64;
using engine::DeviceLinkCode;
using engine::EncodeBase64;
using engine::EncodePathSegment;
using engine::HttpReply;
using engine::HttpRequest;
using engine::kServerAccountFileName;
using engine::ReadSmallFile;
using engine::SavedGameVersion;
using engine::ScoreEntry;
using engine::WriteFileAtomically;
namespace log = engine::log;

namespace {

using nlohmann::json;

// The key file's name tells the servers apart: an account on one is no account on another.
std::string KeyFileName(std::string_view server) {
  // A 64-bit FNV-1a hash, which gives the same name in every run. The address is hashed exactly as
  // written, so a trailing slash or another case leads to another file, and a change to this loop
  // would lose sight of the keys already stored.
  uint64_t hash = 14695981039346656037ull;
  for (char c : server) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kServerAccountFileName) + "-" + hex + ".json";
}

// A body that is not JSON gives a discarded value instead of an exception. Callers test
// is_object() before they call value(), which throws on anything but an object.
json Parsed(const HttpReply& reply) {
  return json::parse(reply.body, nullptr, /*allow_exceptions=*/false);
}

// Only lowercase digits pass; an uppercase "AB" is refused even at the right length.
bool IsHex(std::string_view text, std::size_t length) {
  return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The name and the whole-number play time are required. The null default in value() lets a field
// of any type be looked at before it is converted.
std::optional<SavedGameVersion> VersionOf(const json& game) {
  if (!game.is_object() || !game.value("name", json()).is_string() ||
      !game.value("played_seconds", json()).is_number_integer())
    return std::nullopt;
  SavedGameVersion version;
  version.name = game["name"].get<std::string>();
  version.description = game.value("description", "");
  version.played_seconds = game["played_seconds"].get<int64_t>();
  version.modified_unix_ms = game.value("modified_unix_ms", int64_t{0});
  // Data may be absent, and the version is still good; data that is present but cannot be decoded
  // refuses the whole version.
  if (game.contains("data")) {
    if (!game["data"].is_string()) return std::nullopt;
    auto data = DecodeBase64(game["data"].get<std::string>());
    if (!data) return std::nullopt;
    version.data = std::move(*data);
  }
  return version;
}

// The post's id from its battle: the same battle posted again is the same post.
std::optional<std::string> PostIdOf(const std::string& recording) {
  // The search runs from the back because the end line is the last one. Everything from there on
  // must parse as one JSON value, so a recording cut short, or with more lines after its end, has
  // no id.
  std::size_t start = recording.rfind("{\"end\":");
  if (start == std::string::npos) return std::nullopt;
  json end = json::parse(recording.substr(start), nullptr, false);
  if (!end.is_object() || !end.value("end", json()).is_number_unsigned() ||
      !end.value("final_hash", json()).is_string())
    return std::nullopt;
  std::string hash = end["final_hash"].get<std::string>();
  if (!IsHex(hash, 16)) return std::nullopt;
  char frames[17];
  std::snprintf(frames, sizeof frames, "%016llx",
                static_cast<unsigned long long>(end["end"].get<uint64_t>()));
  // The id is 32 hex digits: the 16 of the final hash, then the frame count padded to 16. A battle
  // of 600 frames ends in 0000000000000258.
  return hash + frames;
}

}  // namespace

// The initializers of http_ and key_file_ read options_, so options_ must be declared before both.
// A link code given in the options is redeemed at once, and the exchange empties it so that it is
// used only once.
ServerAccount::ServerAccount(ServerAccountOptions options)
    : options_(std::move(options)),
      http_(options_.server),
      key_file_(options_.data_folder / KeyFileName(options_.server)) {
  if (!http_.valid())
    log::Warning("Game services: {} is not a server address (http:// or https://)",
                 options_.server);
  player_ = CleanPlayerName(options_.player_name);
  if (!options_.link_code.empty()) {
    linking_ = true;
    Link(std::exchange(options_.link_code, {}), [this](bool linked) {
      // Cleared before the queue is served, or SignIn would put each waiting caller back in it.
      // After a good link they share its session; after a failed one each goes through the
      // ordinary sign-in.
      linking_ = false;
      std::vector<std::function<void(bool)>> waiting;
      waiting.swap(signing_in_after_link_);
      for (auto& done : waiting) {
        if (linked && !token_.empty())
          done(true);
        else
          SignIn(std::move(done));
      }
    });
  }
}

ServerAccount::~ServerAccount() = default;

// True only for the expected status. Status 0 means that no answer came, and is logged once until
// some answer arrives here and resets the flag. Other statuses are logged with the server's
// "error" text when the body has one.
bool ServerAccount::Answered(const HttpReply& reply, int expected, std::string_view what) {
  if (reply.status == 0) {
    if (!said_offline_)
      log::Warning("Game services: the server {} cannot be reached; the game plays on offline",
                   options_.server);
    said_offline_ = true;
    return false;
  }
  said_offline_ = false;
  if (reply.status == expected) return true;
  json body = Parsed(reply);
  std::string why = body.is_object() ? body.value("error", "") : "";
  log::Warning("Game services: {} failed ({}{}{})", what, reply.status, why.empty() ? "" : ": ",
               why);
  return false;
}

// Has three outcomes that SignIn tells apart: nullopt when no text was read, which lets a new
// account be made; an empty Key when the file has text but no valid key, which stops that; and
// otherwise the key itself.
std::optional<ServerAccount::Key> ServerAccount::LoadKey() const {
  std::optional<std::string> text = ReadSmallFile(key_file_, 4096);
  if (!text) return std::nullopt;
  std::optional<Key> key = KeyIn(json::parse(*text, nullptr, false));
  if (!key) {
    log::Warning("Game services: {} holds no account key; it is left as it is", key_file_.string());
    return Key{};  // neither a key nor a reason to make a new account over it
  }
  return key;
}

// Serves both the key file and the server's answers, so the two must keep the same field names.
// The account must be 32 hex digits and the key 64.
std::optional<ServerAccount::Key> ServerAccount::KeyIn(const json& document) {
  if (!document.is_object()) return std::nullopt;
  Key key{document.value("account", ""), document.value("key", "")};
  if (!IsHex(key.account, 32) || !IsHex(key.key, 64)) return std::nullopt;
  return key;
}

// The server's address is written too, but KeyIn does not read it back.
bool ServerAccount::StoreKey(const Key& key) const {
  json file{{"server", options_.server}, {"account", key.account}, {"key", key.key}};
  return WriteFileAtomically(key_file_, file.dump() + "\n", 0600);
}

// Uses the stored key if there is one and makes an account only when LoadKey finds no text at all.
// An unusable key file ends in false, without any request.
void ServerAccount::SignIn(std::function<void(bool)> done) {
  if (linking_) {  // a sign-in now would make an account of its own
    signing_in_after_link_.push_back(std::move(done));
    return;
  }
  std::optional<Key> key = LoadKey();
  if (key && key->account.empty()) {
    done(false);
    return;
  }
  if (key) {
    StartSession(*key, std::move(done));
    return;
  }
  http_.Send({"POST", "/v1/accounts", json{{"name", player_}}.dump(), ""},
             [this, done = std::move(done)](HttpReply reply) mutable {
               json body = Parsed(reply);
               if (!Answered(reply, 201, "making an account") || !body.is_object()) {
                 done(false);
                 return;
               }
               std::optional<Key> made = KeyIn(body);
               // The key is stored before the session starts: without it on disk the device could
               // not sign in to this account again.
               if (!made || !StoreKey(*made)) {
                 log::Warning("Game services: the new account's key cannot be kept");
                 done(false);
                 return;
               }
               log::Info("Game services: account made on {}", options_.server);
               StartSession(*made, std::move(done));
             });
}

// Renames the key file, if there is one, so that the account it holds can still be recovered. The
// time in milliseconds keeps the names of successive links apart. A failure is only logged, and
// the caller goes on.
void ServerAccount::SetAsideKey() const {
  std::error_code error;
  if (!std::filesystem::exists(key_file_, error)) return;
  std::filesystem::path aside = key_file_;
  aside += ".replaced-" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
  std::filesystem::rename(key_file_, aside, error);
  if (error)
    log::Warning("Game services: {} cannot be set aside: {}", key_file_.string(), error.message());
  else
    log::Info("Game services: the account this device had is kept in {}", aside.string());
}

// Trades a link code for the key of an existing account and then signs in with it. The old key
// file is not touched until the answer has proved to hold a valid key, so a wrong or expired code
// leaves the device's account as it was.
void ServerAccount::Link(const std::string& code, std::function<void(bool)> done) {
  http_.Send({"POST", "/v1/devices", json{{"code", code}}.dump(), ""},
             [this, done = std::move(done)](HttpReply reply) mutable {
               json body = Parsed(reply);
               if (!Answered(reply, 201, "linking this device") || !body.is_object()) {
                 done(false);
                 return;
               }
               std::optional<Key> linked = KeyIn(body);
               if (!linked) {
                 log::Warning("Game services: the server's answer to the link code holds no key");
                 done(false);
                 return;
               }
               // Must come before StoreKey, which writes to the same path.
               SetAsideKey();
               if (!StoreKey(*linked)) {
                 log::Warning("Game services: the linked account's key cannot be kept");
                 done(false);
                 return;
               }
               // The old token belongs to the account just replaced. If the new session fails, no
               // later request may go out under it.
               token_.clear();
               log::Info("Game services: this device now plays the account it was linked to");
               StartSession(*linked, std::move(done));
             });
}

// Without a token it signs in and calls itself again. That ends after one round, because a sign-in
// that succeeds leaves a token behind.
void ServerAccount::MakeLinkCode(Done<DeviceLinkCode> done) {
  if (token_.empty()) {  // not signed in yet: the account is made or signed in first
    SignIn([this, done = std::move(done)](bool ok) mutable {
      if (!ok) {
        done(std::nullopt);
        return;
      }
      MakeLinkCode(std::move(done));
    });
    return;
  }
  Authorized({"POST", "/v1/link-codes", "{}", ""}, [this, done = std::move(done)](HttpReply reply) {
    json body = Parsed(reply);
    if (!Answered(reply, 201, "making a link code") || !body.is_object() ||
        !body.value("code", json()).is_string()) {
      done(std::nullopt);
      return;
    }
    done(
        DeviceLinkCode{body["code"].get<std::string>(), body.value("expires_unix_ms", int64_t{0})});
  });
}

void ServerAccount::Poll() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<Retry> due;
  // Entries still waiting move to the front and keep their order; one due exactly now counts as
  // due. With now at 1000 and entries at 900, 1500 and 1000, only 1500 stays.
  auto split = std::stable_partition(retries_.begin(), retries_.end(),
                                     [&](const Retry& retry) { return retry.due > now; });
  std::move(split, retries_.end(), std::back_inserter(due));
  retries_.erase(split, retries_.end());
  // The due entries have left retries_ by now, so a send that queues another retry cannot upset
  // this loop.
  for (Retry& retry : due) retry.send();
  http_.Poll();
}

// Trades the key for a token. Only an answer of 200 with a token of 64 hex digits counts; on
// failure token_ and player_ keep their values. The server's name for the player replaces the
// local one when it sends one.
void ServerAccount::StartSession(const Key& key, std::function<void(bool)> done) {
  http_.Send({"POST", "/v1/sessions", json{{"account", key.account}, {"key", key.key}}.dump(), ""},
             [this, done = std::move(done)](HttpReply reply) mutable {
               json body = Parsed(reply);
               bool ok = Answered(reply, 200, "signing in") && body.is_object() &&
                         IsHex(body.value("token", ""), 64);
               if (ok) {
                 token_ = body["token"].get<std::string>();
                 player_ = CleanPlayerName(body.value("name", player_));
               }
               done(ok);
             });
}

// Sends a request with the current token. `renewed` marks the second attempt, whose answer is
// passed on whatever it is, so a server that keeps answering 401 cannot cause an endless loop.
void ServerAccount::Authorized(HttpRequest request, std::function<void(HttpReply)> done,
                               bool renewed) {
  request.bearer = token_;
  // The lambda keeps its own copy of the request, since it may have to be sent again.
  http_.Send(request, [this, request, done = std::move(done), renewed](HttpReply reply) mutable {
    if (reply.status != 401 || renewed) {
      done(std::move(reply));
      return;
    }
    // The session expired: a new one, and the request once more.
    std::optional<Key> key = LoadKey();
    if (!key || key->account.empty()) {
      // When no new session can be had, the caller gets the first 401 reply and reports it like
      // any other failure.
      done(std::move(reply));
      return;
    }
    StartSession(*key, [this, request = std::move(request), done = std::move(done),
                        reply = std::move(reply)](bool ok) mutable {
      if (!ok) {
        done(std::move(reply));
        return;
      }
      // StartSession has replaced token_, and this call puts the new one into the request.
      Authorized(std::move(request), std::move(done), /*renewed=*/true);
    });
  });
}

void ServerAccount::SavedGames(Done<std::vector<SavedGameVersion>> done) {
  Authorized({"GET", "/v1/saved-games", "", ""}, [this, done = std::move(done)](HttpReply reply) {
    json body = Parsed(reply);
    if (!Answered(reply, 200, "listing saved games") || !body.is_object() ||
        !body.value("saved_games", json()).is_array()) {
      done(std::nullopt);
      return;
    }
    std::vector<SavedGameVersion> games;
    for (const json& game : body["saved_games"]) {
      // An entry that VersionOf refuses is skipped, so one bad game does not hide the others.
      if (auto version = VersionOf(game)) games.push_back(std::move(*version));
    }
    done(std::move(games));
  });
}

// A game the server does not know is no failure: the caller gets a version with only its name set.
// Nullopt is left for a failed request or an answer that cannot be read.
void ServerAccount::Open(const std::string& name, Done<SavedGameVersion> done) {
  Authorized({"GET", "/v1/saved-games/" + EncodePathSegment(name), "", ""},
             [this, name, done = std::move(done)](HttpReply reply) {
               if (reply.status == 404) {  // no such game yet: it is made by its first commit
                 SavedGameVersion fresh;
                 fresh.name = name;
                 done(std::move(fresh));
                 return;
               }
               std::optional<SavedGameVersion> game;
               if (Answered(reply, 200, "opening a saved game")) game = VersionOf(Parsed(reply));
               done(std::move(game));
             });
}

// Goes through Open, so an unknown game gives the data of a fresh version and not nullopt.
void ServerAccount::Read(const std::string& name, Done<std::vector<uint8_t>> done) {
  Open(name, [done = std::move(done)](std::optional<SavedGameVersion> game) {
    done(game ? std::optional(std::move(game->data)) : std::nullopt);
  });
}

// The name travels only in the path. The install id comes from the options, not from the game.
void ServerAccount::Commit(const SavedGameVersion& game, std::function<void(bool)> done) {
  json body{{"install", options_.install_id},
            {"played_seconds", game.played_seconds},
            {"description", game.description},
            {"data", EncodeBase64(game.data)}};
  Authorized({"PUT", "/v1/saved-games/" + EncodePathSegment(game.name), body.dump(), ""},
             [this, done = std::move(done)](HttpReply reply) {
               done(Answered(reply, 200, "writing a saved game"));
             });
}

void ServerAccount::Delete(const std::string& name, std::function<void(bool)> done) {
  Authorized({"DELETE", "/v1/saved-games/" + EncodePathSegment(name), "", ""},
             [this, done = std::move(done)](HttpReply reply) {
               // A game that is already gone counts as deleted. Testing 404 first also keeps
               // Answered from logging it as a failure.
               done(reply.status == 404 || Answered(reply, 204, "deleting a saved game"));
             });
}

// Sent without a token, directly through http_, so a leaderboard can be read before any sign-in.
void ServerAccount::Scores(const std::string& leaderboard, Done<std::vector<ScoreEntry>> done) {
  http_.Send({"GET", "/v1/leaderboards/" + EncodePathSegment(leaderboard) + "?top=100", "", ""},
             [this, done = std::move(done)](HttpReply reply) {
               json body = Parsed(reply);
               if (!Answered(reply, 200, "reading a leaderboard") || !body.is_object() ||
                   !body.value("entries", json()).is_array()) {
                 done(std::nullopt);
                 return;
               }
               std::vector<ScoreEntry> entries;
               for (const json& entry : body["entries"]) {
                 // An entry without a whole-number score is left out; one without a name stays,
                 // with whatever CleanPlayerName makes of an empty one.
                 if (!entry.is_object() || !entry.value("score", json()).is_number_integer())
                   continue;
                 entries.push_back(
                     {CleanPlayerName(entry.value("name", "")), entry["score"].get<int64_t>()});
               }
               done(std::move(entries));
             });
}

// A score goes out only with the recording of its battle, fetched through a callback that may be
// unset. No callback, no recording or no valid end line all lead to false with nothing sent.
void ServerAccount::ReportScore(const std::string& leaderboard, int64_t score,
                                std::function<void(bool)> done) {
  std::optional<std::string> recording;
  if (options_.recording_of_score) recording = options_.recording_of_score(score);
  std::optional<std::string> post_id = recording ? PostIdOf(*recording) : std::nullopt;
  if (!post_id) {
    log::Warning(
        "Game services: no whole recording of the battle that scored {}; the server "
        "accepts a score only with its battle",
        score);
    done(false);
    return;
  }
  json body{{"post_id", *post_id}, {"score", score}, {"recording", *recording}};
  PostScore(
      {"POST", "/v1/leaderboards/" + EncodePathSegment(leaderboard) + "/scores", body.dump(), ""},
      0, std::move(done));
}

// `tries` counts the retries already used and picks the next wait from busy_retries. With waits of
// 1000 and 5000 ms, a server that stays busy gets three posts: at once, after the first wait and
// after the second. The third busy answer is then reported as a failure.
void ServerAccount::PostScore(HttpRequest request, std::size_t tries,
                              std::function<void(bool)> done) {
  Authorized(request, [this, request, tries, done = std::move(done)](HttpReply reply) mutable {
    // A busy server takes the post later; its id makes a post that arrived twice one post.
    const bool busy = reply.status == 503 || reply.status == 429;
    if (busy && tries < options_.busy_retries.size()) {
      const std::chrono::milliseconds wait = options_.busy_retries[tries];
      log::Info("Game services: the server is busy; the score is posted again in {} ms",
                wait.count());
      // Only Poll sends this entry, so the wait is a minimum. `done` is not called until the last
      // attempt has its answer.
      retries_.push_back({std::chrono::steady_clock::now() + wait,
                          [this, request = std::move(request), tries, done = std::move(done)] {
                            PostScore(request, tries + 1, done);
                          }});
      return;
    }
    // Both 200 and 201 are success; 200 is tested first so that Answered does not log it as a
    // failure.
    done(reply.status == 200 || Answered(reply, 201, "posting a score"));
  });
}

}  // namespace gatehold::app
