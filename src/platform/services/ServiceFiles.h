#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the service folder's leaderboards and account hold, and the names of its files. The
// files' text is the program's (ServiceFileFormat).

struct ScoreEntry {
  std::string player;
  int64_t score = 0;
};

inline constexpr std::size_t kMaxLeaderboardFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxLeaderboardEntries = 1000;
inline constexpr std::size_t kMaxPlayerNameBytes = 32;
inline constexpr std::size_t kMaxAccountFileBytes = 4096;

// A player name fit to show: control characters dropped, at most 32 bytes (cut on a UTF-8
// boundary), "Player" when nothing is left.
std::string CleanPlayerName(std::string_view name);

// The file or folder name for a name given by the game or the player: its bytes in hex, so it
// holds nothing but [0-9a-f] and cannot leave the folder it is meant for. Empty for an empty
// name or one longer than `max_bytes`.
std::string HexFileName(std::string_view name, std::size_t max_bytes);
std::optional<std::string> NameFromHexFileName(std::string_view file_name);

}  // namespace engine
