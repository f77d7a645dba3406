#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFiles.h"

namespace engine {

// The text of the service folder's files. The folder (ServiceFolder) owns their places, names,
// sizes and safety; the program supplies how each file reads and writes, so the engine needs no
// text format of its own. The files may have been written by another install or damaged: a
// reader trusts nothing in them.
class ServiceFileFormat {
 public:
  virtual ~ServiceFileFormat() = default;

  // One install's version of a saved game. The reader refuses the whole file, with the reason in
  // `why` when given, for a field of the wrong type or out of range, or bad data.
  virtual std::string WriteSavedGame(const SavedGameVersion& version) const = 0;
  virtual std::optional<SavedGameVersion> ReadSavedGame(std::string_view text,
                                                        std::string* why = nullptr) const = 0;

  // The best kMaxLeaderboardEntries of the entries that are well formed, best first, names
  // cleaned; empty for a file that is not a leaderboard.
  virtual std::vector<ScoreEntry> ReadLeaderboard(std::string_view text) const = 0;
  // The board file (`text`, or none yet) after `player` posts `score`: the player's own entry
  // keeps the better score, and every other entry stays as it stands, one the reader skips too.
  // Empty, with the reason in `why`, for a file that is not a leaderboard (it is not written
  // over) or a board that would grow past kMaxLeaderboardFileBytes.
  virtual std::optional<std::string> PostToLeaderboard(std::optional<std::string_view> text,
                                                       std::string_view player, int64_t score,
                                                       std::string* why = nullptr) const = 0;

  // The account file, which holds the player's name. The reader gives the name cleaned, or
  // nothing for a file that holds none.
  virtual std::string WriteAccount(std::string_view player) const = 0;
  virtual std::optional<std::string> ReadAccount(std::string_view text) const = 0;
};

}  // namespace engine
