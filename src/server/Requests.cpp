/*
 * Turns the text a client sends into typed request structs, or into a Refusal carrying the status
 * and the reason. Each body parser first passes its text through ObjectBody, which bounds the size
 * and insists on a JSON object, then takes the fields one at a time and stops at the first bad
 * one, which the answer names. Unknown fields are ignored. The path and query parsers at the end
 * work on bare text instead of JSON. Nothing here touches the store or keeps state between calls.
 */
#include "server/Requests.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>

#include "server/RequestChecks.h"
#include "server/Secrets.h"

namespace gatehold::server {
namespace {

using nlohmann::json;

// 100LL makes the whole product 64-bit: the result, 3,153,600,000, does not fit a 32-bit int.
constexpr int64_t kCenturySeconds = 100LL * 365 * 24 * 60 * 60;
constexpr int64_t kMaxTop = 100;

Refusal Bad(std::string why) {
  return {400, std::move(why)};
}

// The body as a JSON object, or why not.
std::variant<json, Refusal> ObjectBody(std::string_view body, std::size_t max_bytes) {
  // The size is checked before parsing, so an oversized body costs no JSON work. A body of exactly
  // max_bytes still passes.
  if (body.size() > max_bytes) return Refusal{413, "the body is too large"};
  // With exceptions off, malformed text yields a discarded value, which is not an object either,
  // so broken JSON and a bare array or number get the same 400.
  json parsed = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) return Bad("the body is not a JSON object");
  return parsed;
}

// A string field that passes `check`; an absent optional one reads as empty.
template <typename Check>
std::optional<std::string> TextField(const json& body, const char* name, Check check,
                                     bool optional = false) {
  auto it = body.find(name);
  if (it == body.end() && optional) return std::string();
  // A field that is present must pass, even an optional one: null, a number or a string failing
  // the check is refused, not read as absent.
  if (it == body.end() || !it->is_string() || !check(it->get_ref<const std::string&>()))
    return std::nullopt;
  return it->get<std::string>();
}

// Accepts whole JSON numbers from low to high, both included; 5.0 is a float to the JSON library
// and is refused. `high` must not be negative, because it is cast to unsigned for the first
// comparison.
std::optional<int64_t> IntegerField(const json& body, const char* name, int64_t low, int64_t high) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  // An unsigned number past int64 is out of range, not wrapped.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high))
    return std::nullopt;
  int64_t value = it->get<int64_t>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

Refusal Field(const char* name) {
  return Bad(std::string("bad or missing field: ") + name);
}

bool PlayerName(const std::string& text) {
  return IsPlainText(text, kMaxPlayerNameBytes);
}

}  // namespace

Parsed<NewAccountRequest> ParseNewAccount(std::string_view text) {
  auto body = ObjectBody(text, kMaxSmallBodyBytes);
  if (auto* refused = std::get_if<Refusal>(&body)) return *refused;
  // Leaving the name out is allowed and gives an empty one, but sending "" is refused, since
  // IsPlainText wants at least one byte.
  auto name = TextField(std::get<json>(body), "name", PlayerName, /*optional=*/true);
  if (!name) return Field("name");
  return NewAccountRequest{*name};
}

Parsed<SessionRequest> ParseSession(std::string_view text) {
  auto body = ObjectBody(text, kMaxSmallBodyBytes);
  if (auto* refused = std::get_if<Refusal>(&body)) return *refused;
  const json& object = std::get<json>(body);
  auto account =
      TextField(object, "account", [](const std::string& t) { return IsLowerHex(t, 32); });
  if (!account) return Field("account");
  auto key = TextField(object, "key", [](const std::string& t) { return IsLowerHex(t, 64); });
  if (!key) return Field("key");
  return SessionRequest{*account, *key};
}

Parsed<RenameRequest> ParseRename(std::string_view text) {
  auto body = ObjectBody(text, kMaxSmallBodyBytes);
  if (auto* refused = std::get_if<Refusal>(&body)) return *refused;
  // Not optional here: a rename without a name, or with an empty one, is a 400.
  auto name = TextField(std::get<json>(body), "name", PlayerName);
  if (!name) return Field("name");
  return RenameRequest{*name};
}

Parsed<LinkRequest> ParseLink(std::string_view text) {
  auto body = ObjectBody(text, kMaxSmallBodyBytes);
  if (auto* refused = std::get_if<Refusal>(&body)) return *refused;
  auto typed = TextField(std::get<json>(body), "code",
                         [](const std::string& t) { return LinkCodeOf(t).has_value(); });
  if (!typed) return Field("code");
  // The check above already found a code in this text, so the second LinkCodeOf has a value to
  // dereference. Callers get the normalised code, not what was typed.
  return LinkRequest{*LinkCodeOf(*typed)};
}

Parsed<CommitRequest> ParseCommit(std::string_view text) {
  auto body = ObjectBody(text, kMaxSmallBodyBytes);
  if (auto* refused = std::get_if<Refusal>(&body)) return *refused;
  const json& object = std::get<json>(body);
  auto install = TextField(object, "install", [](const std::string& t) { return IsInstallId(t); });
  if (!install) return Field("install");
  // Absent and "" both mean no description; the check lets the empty string through itself because
  // IsPlainText would refuse it.
  auto description = TextField(
      object, "description",
      [](const std::string& t) { return t.empty() || IsPlainText(t, kMaxDescriptionBytes); },
      /*optional=*/true);
  if (!description) return Field("description");
  auto played = IntegerField(object, "played_seconds", 0, kCenturySeconds);
  if (!played) return Field("played_seconds");
  // The limit applies to the decoded bytes, while the text is passed on still encoded. 32,768
  // bytes take 43,692 base64 characters, which fits the 65,536-byte body limit with room for the
  // other fields.
  auto data = TextField(object, "data", [](const std::string& t) {
    return Base64Bytes(t, kMaxSavedGameBytes).has_value();
  });
  if (!data) return Field("data");
  return CommitRequest{*install, *description, *played, *data};
}

Parsed<ScorePostRequest> ParseScorePost(std::string_view text) {
  // The only parser here using the large limit, because the recording travels inside the JSON.
  auto body = ObjectBody(text, kMaxBodyBytes);
  if (auto* refused = std::get_if<Refusal>(&body)) return *refused;
  const json& object = std::get<json>(body);
  auto post_id = TextField(object, "post_id",
                           [](const std::string& t) { return IsLowerHex(t, kPostIdBytes); });
  if (!post_id) return Field("post_id");
  auto score = IntegerField(object, "score", 0, INT32_MAX);
  if (!score) return Field("score");
  // Only emptiness is checked here; whether the recording can be read and replayed is for
  // ScoreVerifier to find out.
  auto recording = TextField(object, "recording", [](const std::string& t) { return !t.empty(); });
  if (!recording) return Field("recording");
  return ScorePostRequest{*post_id, *score, *recording};
}

Parsed<std::string> ParseSavedGameName(std::string_view text) {
  if (!IsPlainText(text, kMaxSavedGameNameBytes)) return Bad("bad name in the path");
  return std::string(text);
}

Parsed<std::string> ParseBoardName(std::string_view text) {
  if (!IsBoardName(text)) return Bad("bad leaderboard name");
  return std::string(text);
}

Parsed<int64_t> ParseTop(const std::string* text) {
  if (!text) return int64_t{10};
  int64_t top = 0;
  const char* end = text->data() + text->size();
  auto [stop, error] = std::from_chars(text->data(), end, top);
  // The whole text must be the number: "10x" stops early, "" and "+5" do not parse, and a number
  // too large for int64 comes back as an error, so all are refused like 0 or 101.
  if (error != std::errc() || stop != end || top < 1 || top > kMaxTop)
    return Bad("top is 1 to 100");
  return top;
}

}  // namespace gatehold::server
