// Feeds any text to the readers of the service folder's files (saved games, leaderboards, the
// account), to a score post and to the hex file names: nothing may crash, what reads must write
// back to the same, a post drops nothing, and no name may turn into a path that leaves its folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/JsonServiceFileFormat.h"
#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const gatehold::app::JsonServiceFileFormat files;

  if (auto game = files.ReadSavedGame(text)) {
    auto again = files.ReadSavedGame(files.WriteSavedGame(*game));
    // Names and descriptions with invalid UTF-8 are written with replacement characters, so
    // compare the parts that travel unchanged.
    if (!again || again->data != game->data || again->played_seconds != game->played_seconds ||
        again->modified_unix_ms != game->modified_unix_ms)
      std::abort();
  }

  for (const engine::ScoreEntry& entry : files.ReadLeaderboard(text)) {
    if (entry.player.empty() || entry.player.size() > engine::kMaxPlayerNameBytes) std::abort();
  }
  // A post keeps every entry of a board it writes over, and adds at most the poster's own.
  if (auto posted = files.PostToLeaderboard(text, "Ada", 5)) {
    auto before = nlohmann::json::parse(text, nullptr, false);
    auto after = nlohmann::json::parse(*posted, nullptr, false);
    if (!before.is_object() || !after.is_object()) std::abort();
    std::size_t kept = before["scores"].size();
    std::size_t now = after["scores"].size();
    if (now != kept && now != kept + 1) std::abort();
    if (posted->size() > engine::kMaxLeaderboardFileBytes) std::abort();
  }
  if (auto player = files.ReadAccount(text)) {
    if (player->empty() || player->size() > engine::kMaxPlayerNameBytes) std::abort();
  }

  std::string file = engine::HexFileName(text, 100);
  if (file.find_first_not_of("0123456789abcdef") != std::string::npos) std::abort();
  if (!file.empty() && engine::NameFromHexFileName(file) != std::string(text)) std::abort();
  if (auto name = engine::NameFromHexFileName(text)) {
    if (engine::HexFileName(*name, 1 << 20) != text) std::abort();
  }

  auto decoded = engine::DecodeBase64(text);
  if (decoded && engine::DecodeBase64(engine::EncodeBase64(*decoded)) != decoded) std::abort();
  return 0;
}
