#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The small JSON files of the service folder besides the saved games. Like those, they may
// have been written by another install or damaged: readers skip what does not fit.

struct ScoreEntry {
  std::string player;
  int64_t score = 0;
};

inline constexpr std::size_t kMaxLeaderboardFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxLeaderboardEntries = 1000;
inline constexpr std::size_t kMaxPlayerNameBytes = 32;

// The best kMaxLeaderboardEntries of the entries that are well formed, best first; empty for a
// file that is not a leaderboard.
std::vector<ScoreEntry> ReadLeaderboardFile(std::string_view text);
// The board file (`text`, or none yet) after `player` posts `score`: the player's own entry keeps
// the better score, and every other entry stays as it stands, one the reader skips too. Empty,
// with the reason in `why`, for a file that is not a leaderboard (it is not written over) or a
// board that would grow past what a reader reads.
std::optional<std::string> PostToLeaderboardFile(std::optional<std::string_view> text,
                                                 std::string_view player, int64_t score,
                                                 std::string* why = nullptr);

std::string WriteAccountFile(std::string_view player);
std::optional<std::string> ReadAccountFile(std::string_view text);

// A player name fit to show: control characters dropped, at most 32 bytes (cut on a UTF-8
// boundary), "Player" when nothing is left.
std::string CleanPlayerName(std::string_view name);

// The file or folder name for a name given by the game or the player: its bytes in hex, so it
// holds nothing but [0-9a-f] and cannot leave the folder it is meant for. Empty for an empty
// name or one longer than `max_bytes`.
std::string HexFileName(std::string_view name, std::size_t max_bytes);
std::optional<std::string> NameFromHexFileName(std::string_view file_name);

}  // namespace engine
