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

std::string WriteLeaderboardFile(const std::vector<ScoreEntry>& scores) {
  nlohmann::json entries = nlohmann::json::array();
  for (const ScoreEntry& entry : scores)
    entries.push_back({{"player", entry.player}, {"score", entry.score}});
  return Dump({{"format", kFormat}, {"scores", entries}});
}

std::vector<ScoreEntry> ReadLeaderboardFile(std::string_view text) {
  std::vector<ScoreEntry> scores;
  nlohmann::json file = ParseObject(text, kMaxLeaderboardFileBytes);
  if (file.is_discarded()) return scores;
  auto entries = file.find("scores");
  if (entries == file.end() || !entries->is_array()) return scores;
  for (const auto& entry : *entries) {
    if (scores.size() >= kMaxLeaderboardEntries) break;
    if (!entry.is_object()) continue;
    auto player = entry.find("player");
    auto score = entry.find("score");
    if (player == entry.end() || !player->is_string()) continue;
    if (score == entry.end() || !score->is_number_integer()) continue;
    if (score->is_number_unsigned() && score->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      continue;
    scores.push_back(
        {CleanPlayerName(player->get_ref<const std::string&>()), score->get<int64_t>()});
  }
  std::stable_sort(scores.begin(), scores.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  return scores;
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
