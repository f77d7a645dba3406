#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace gatehold::server {

// What a client sends, read from its body with every field checked for type, range and size;
// or why not, as the status and text of the answer.
struct Refusal {
  int status = 400;
  std::string why;
};
template <typename T>
using Parsed = std::variant<T, Refusal>;

struct NewAccountRequest {
  std::string name;  // empty: the server names it
};
struct SessionRequest {
  std::string account;
  std::string key;
};
struct LinkRequest {
  std::string code;  // as LinkCodeOf reads it
};
struct RenameRequest {
  std::string name;
};
struct CommitRequest {
  std::string install;
  std::string description;
  int64_t played_seconds = 0;
  std::string data;  // base64
};
struct ScorePostRequest {
  std::string post_id;
  int64_t score = 0;
  std::string recording;
};

Parsed<NewAccountRequest> ParseNewAccount(std::string_view body);
Parsed<SessionRequest> ParseSession(std::string_view body);
Parsed<RenameRequest> ParseRename(std::string_view body);
Parsed<LinkRequest> ParseLink(std::string_view body);
Parsed<CommitRequest> ParseCommit(std::string_view body);
Parsed<ScorePostRequest> ParseScorePost(std::string_view body);
// A name in a path: a saved game's (plain text) or a leaderboard's.
Parsed<std::string> ParseSavedGameName(std::string_view text);
Parsed<std::string> ParseBoardName(std::string_view text);
// "?top=N": 1 to 100, 10 when absent.
Parsed<int64_t> ParseTop(const std::string* text);

// Bodies beyond these are refused (413) unread: a posted recording is the largest thing a
// client sends.
inline constexpr std::size_t kMaxBodyBytes = 24u << 20;
inline constexpr std::size_t kMaxSmallBodyBytes = 64u << 10;

}  // namespace gatehold::server
