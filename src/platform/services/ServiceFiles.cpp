#include "platform/services/ServiceFiles.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr int kFormat = 1;
constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

nlohmann::json ParseObject(std::string_view text, std::size_t max_bytes) {
  if (text.size() > max_bytes) return nlohmann::json::value_t::discarded;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return nlohmann::json::value_t::discarded;
  return parsed;
}

std::string Dump(const nlohmann::json& value) {
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

namespace {

// The score of a well-formed entry; empty for anything else.
std::optional<int64_t> EntryScore(const nlohmann::json& entry) {
  auto score = entry.find("score");
  if (score == entry.end() || !score->is_number_integer()) return std::nullopt;
  if (score->is_number_unsigned() && score->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    return std::nullopt;
  return score->get<int64_t>();
}

}  // namespace

std::vector<ScoreEntry> ReadLeaderboardFile(std::string_view text) {
  std::vector<ScoreEntry> scores;
  nlohmann::json file = ParseObject(text, kMaxLeaderboardFileBytes);
  if (file.is_discarded()) return scores;
  auto entries = file.find("scores");
  if (entries == file.end() || !entries->is_array()) return scores;
  for (const auto& entry : *entries) {
    if (!entry.is_object()) continue;
    auto player = entry.find("player");
    if (player == entry.end() || !player->is_string()) continue;
    std::optional<int64_t> score = EntryScore(entry);
    if (!score) continue;
    scores.push_back({CleanPlayerName(player->get_ref<const std::string&>()), *score});
  }
  // The best are shown, wherever in the file they stand.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  if (scores.size() > kMaxLeaderboardEntries) scores.resize(kMaxLeaderboardEntries);
  return scores;
}

std::optional<std::string> PostToLeaderboardFile(std::optional<std::string_view> text,
                                                 std::string_view player, int64_t score,
                                                 std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  nlohmann::json file = {{"format", kFormat}, {"scores", nlohmann::json::array()}};
  if (text) {
    file = ParseObject(*text, kMaxLeaderboardFileBytes);
    if (file.is_discarded()) return refuse("it is not a leaderboard file");
    auto entries = file.find("scores");
    if (entries == file.end() || !entries->is_array()) return refuse("it holds no list of scores");
  }
  nlohmann::json& entries = file["scores"];
  auto mine = std::find_if(entries.begin(), entries.end(), [&](const nlohmann::json& entry) {
    if (!entry.is_object()) return false;
    auto name = entry.find("player");
    return name != entry.end() && name->is_string() &&
           name->get_ref<const std::string&>() == player;
  });
  if (mine == entries.end()) {
    entries.push_back({{"player", std::string(player)}, {"score", score}});
  } else {
    (*mine)["score"] = std::max(EntryScore(*mine).value_or(score), score);
  }
  std::string written = Dump(file);
  // A board that no reader could read any more would lose every entry at the next post.
  if (written.size() > kMaxLeaderboardFileBytes) return refuse("the board is full");
  return written;
}

std::string WriteAccountFile(std::string_view player) {
  return Dump({{"format", kFormat}, {"player", std::string(player)}});
}

std::optional<std::string> ReadAccountFile(std::string_view text) {
  nlohmann::json file = ParseObject(text, 4096);
  if (file.is_discarded()) return std::nullopt;
  auto player = file.find("player");
  if (player == file.end() || !player->is_string()) return std::nullopt;
  return CleanPlayerName(player->get_ref<const std::string&>());
}

std::string CleanPlayerName(std::string_view name) {
  std::string clean;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) continue;
    clean += c;
  }
  if (clean.size() > kMaxPlayerNameBytes) {
    std::size_t cut = kMaxPlayerNameBytes;
    // Step back over continuation bytes so that no character is cut in half.
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    clean.resize(cut);
  }
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  while (!clean.empty() && clean.front() == ' ') clean.erase(clean.begin());
  return clean.empty() ? "Player" : clean;
}

std::string HexFileName(std::string_view name, std::size_t max_bytes) {
  if (name.empty() || name.size() > max_bytes) return {};
  std::string file;
  file.reserve(name.size() * 2);
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    file += kHexDigits[byte >> 4];
    file += kHexDigits[byte & 15];
  }
  return file;
}

std::optional<std::string> NameFromHexFileName(std::string_view file_name) {
  if (file_name.empty() || file_name.size() % 2 != 0) return std::nullopt;
  std::string name;
  for (std::size_t i = 0; i < file_name.size(); i += 2) {
    int high = HexValue(file_name[i]);
    int low = HexValue(file_name[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
  }
  return name;
}

}  // namespace engine
