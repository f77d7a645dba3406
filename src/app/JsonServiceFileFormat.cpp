/*
 * Writes and reads the service folder's saved games, leaderboard and account as JSON text; it
 * touches no files itself. Readers check the size before parsing and report bad content through
 * empty results instead of exceptions. Posting a score edits the parsed board and returns the
 * whole new text, so the caller has something to write only on success.
 */
#include "app/JsonServiceFileFormat.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace gatehold::app {

namespace {

using engine::ScoreEntry;
using nlohmann::json;

// Each kind of file carries this number, but only ReadSavedGame checks it.
constexpr int kFormat = 1;

// Too large, malformed and not an object all come back as one discarded value, so callers need a
// single test. The false turns off the parser's exceptions.
json ParseObject(std::string_view text, std::size_t max_bytes) {
  if (text.size() > max_bytes) return json::value_t::discarded;
  json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object()) return json::value_t::discarded;
  return parsed;
}

std::string Dump(const json& value) {
  // With the library's default handler, dump would throw on invalid UTF-8.
  return value.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The score of a well-formed entry; empty for anything else.
std::optional<int64_t> EntryScore(const json& entry) {
  auto score = entry.find("score");
  if (score == entry.end() || !score->is_number_integer()) return std::nullopt;
  // The parser keeps non-negative integers as unsigned, so a value above INT64_MAX has to be
  // caught before the signed conversion, which would turn it negative.
  if (score->is_number_unsigned() && score->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    return std::nullopt;
  return score->get<int64_t>();
}

// Lets a check set the reason and return the empty result in one statement; the caller may pass
// null for the reason.
std::optional<engine::SavedGameVersion> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string JsonServiceFileFormat::WriteSavedGame(const engine::SavedGameVersion& version) const {
  return Dump({
      {"format", kFormat},
      {"name", version.name},
      {"description", version.description},
      {"played_seconds", version.played_seconds},
      {"modified_unix_ms", version.modified_unix_ms},
      {"data", engine::EncodeBase64(version.data)},
  });
}

std::optional<engine::SavedGameVersion> JsonServiceFileFormat::ReadSavedGame(
    std::string_view text, std::string* why) const {
  if (text.size() > engine::kMaxSavedGameFileBytes) return Refuse(why, "file too large");
  json file = json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return Refuse(why, "not a JSON object");

  auto format = file.find("format");
  if (format == file.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
    return Refuse(why, "unknown format");
  // Gives a pointer into the parsed file, which must stay alive and unchanged until the values are
  // copied below. A missing, mistyped or overlong field gives null.
  auto string_field = [&](const char* key, std::size_t limit) -> const std::string* {
    auto found = file.find(key);
    if (found == file.end() || !found->is_string()) return nullptr;
    const auto& value = found->get_ref<const std::string&>();
    return value.size() <= limit ? &value : nullptr;
  };
  // Accepts 0 up to and including the limit; anything else, a fraction included, gives an empty
  // result.
  auto integer_field = [&](const char* key, int64_t limit) -> std::optional<int64_t> {
    auto found = file.find(key);
    if (found == file.end() || !found->is_number_integer()) return std::nullopt;
    // An unsigned value above the signed range must not wrap into a small one.
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(limit))
      return std::nullopt;
    int64_t value = found->get<int64_t>();
    if (value < 0 || value > limit) return std::nullopt;
    return value;
  };

  engine::SavedGameVersion version;
  const std::string* name = string_field("name", engine::kMaxSavedGameNameBytes);
  const std::string* description = string_field("description", engine::kMaxDescriptionBytes);
  // Base64 takes four characters for every three bytes begun, so a limit of 10 bytes would allow
  // (10 + 2) / 3 * 4 = 16 characters. Overlong data is refused before it is decoded.
  const std::string* data = string_field("data", (engine::kMaxSavedGameDataBytes + 2) / 3 * 4);
  if (!name || name->empty()) return Refuse(why, "no name");
  if (!description) return Refuse(why, "no description");
  if (!data) return Refuse(why, "no data");
  auto played = integer_field("played_seconds", engine::kMaxPlayedSeconds);
  auto modified = integer_field("modified_unix_ms", INT64_MAX);
  if (!played) return Refuse(why, "bad played time");
  if (!modified) return Refuse(why, "bad modification time");
  auto bytes = engine::DecodeBase64(*data);
  if (!bytes) return Refuse(why, "bad base64 data");
  // Filled only once all checks have passed, so no half-read version leaves this method.
  version.name = *name;
  version.description = *description;
  version.played_seconds = *played;
  version.modified_unix_ms = *modified;
  version.data = std::move(*bytes);
  return version;
}

// An unreadable file gives an empty list, while a malformed entry is left out on its own and the
// rest still count. Equal scores keep their order in the file because the sort is stable.
std::vector<ScoreEntry> JsonServiceFileFormat::ReadLeaderboard(std::string_view text) const {
  std::vector<ScoreEntry> scores;
  json file = ParseObject(text, engine::kMaxLeaderboardFileBytes);
  if (file.is_discarded()) return scores;
  auto entries = file.find("scores");
  if (entries == file.end() || !entries->is_array()) return scores;
  for (const auto& entry : *entries) {
    if (!entry.is_object()) continue;
    auto player = entry.find("player");
    if (player == entry.end() || !player->is_string()) continue;
    std::optional<int64_t> score = EntryScore(entry);
    if (!score) continue;
    scores.push_back({engine::CleanPlayerName(player->get_ref<const std::string&>()), *score});
  }
  // The best are shown, wherever in the file they stand.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  // Cut after the sort, so the entries dropped are the lowest.
  if (scores.size() > engine::kMaxLeaderboardEntries) scores.resize(engine::kMaxLeaderboardEntries);
  return scores;
}

// Edits the parsed document in place, so other players' entries and unknown keys are written back
// as well. On refusal the result is empty and the reason is set when asked for.
std::optional<std::string> JsonServiceFileFormat::PostToLeaderboard(
    std::optional<std::string_view> text, std::string_view player, int64_t score,
    std::string* why) const {
  auto refuse = [why](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  json file = {{"format", kFormat}, {"scores", json::array()}};
  // No text means a new board. Text that is there but cannot be read is refused, since starting
  // afresh would wipe the scores it holds.
  if (text) {
    file = ParseObject(*text, engine::kMaxLeaderboardFileBytes);
    if (file.is_discarded()) return refuse("it is not a leaderboard file");
    auto entries = file.find("scores");
    if (entries == file.end() || !entries->is_array()) return refuse("it holds no list of scores");
  }
  json& entries = file["scores"];
  // Names are compared exactly as stored, and the first match is the entry updated.
  auto mine = std::find_if(entries.begin(), entries.end(), [&](const json& entry) {
    if (!entry.is_object()) return false;
    auto name = entry.find("player");
    return name != entry.end() && name->is_string() &&
           name->get_ref<const std::string&>() == player;
  });
  // A player has one entry, which keeps the better score: with 500 stored, posting 300 leaves 500
  // and posting 700 makes it 700. An entry whose stored score is malformed takes the posted one.
  if (mine == entries.end()) {
    entries.push_back({{"player", std::string(player)}, {"score", score}});
  } else {
    (*mine)["score"] = std::max(EntryScore(*mine).value_or(score), score);
  }
  std::string written = Dump(file);
  // A board that no reader could read any more would lose every entry at the next post.
  if (written.size() > engine::kMaxLeaderboardFileBytes) return refuse("the board is full");
  return written;
}

std::string JsonServiceFileFormat::WriteAccount(std::string_view player) const {
  return Dump({{"format", kFormat}, {"player", std::string(player)}});
}

// The name is cleaned on reading, so callers get the cleaned form whatever the file holds.
std::optional<std::string> JsonServiceFileFormat::ReadAccount(std::string_view text) const {
  json file = ParseObject(text, engine::kMaxAccountFileBytes);
  if (file.is_discarded()) return std::nullopt;
  auto player = file.find("player");
  if (player == file.end() || !player->is_string()) return std::nullopt;
  return engine::CleanPlayerName(player->get_ref<const std::string&>());
}

}  // namespace gatehold::app
