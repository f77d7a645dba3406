#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/FolderHandle.h"
#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFileFormat.h"
#include "platform/services/ServiceFiles.h"

namespace engine {

// The local game-services account on disk, a folder that several installs may share:
//
//   account.json                         the player's name
//   saved-games/<hex name>/<install>.json  each install's version of a saved game
//   leaderboards/<hex id>.json            best score per player
//
// Names become hex file names, so nothing the game or another install writes can lead a path
// out of the folder, and no symbolic link below the folder is ever followed: a linked file or
// folder is refused with a warning, never read, written through or emptied. Every write is
// atomic; every read refuses what does not fit and logs it. The files' text is `format`'s;
// without one, nothing is read or written.
class ServiceFolder {
 public:
  struct Version {
    std::string install;
    SavedGameVersion game;
  };

  ServiceFolder(std::filesystem::path root, std::string install_id,
                std::shared_ptr<const ServiceFileFormat> format);

  const std::filesystem::path& root() const { return root_; }
  const std::string& install_id() const { return install_id_; }

  // The account's player name; a folder without an account gets one named `fallback`.
  std::string PlayerName(std::string_view fallback);
  // Removes what writes killed before they finished left behind, once nobody can still be
  // finishing them.
  void RemoveStaleTemporaries() const;

  // The readable versions of a saved game, in no particular order.
  std::vector<Version> Versions(std::string_view name) const;
  // The version that the conflict rule keeps: the longest played time, then the latest write.
  static const Version* LongestPlayed(const std::vector<Version>& versions);
  // Removes every version of `name` but `keep`'s.
  void RemoveOtherVersions(std::string_view name, std::string_view keep);
  // Each saved game as its longest-played version, the latest written first.
  std::vector<SavedGameVersion> SavedGames() const;
  // Writes this install's version of the game.
  bool Write(const SavedGameVersion& game);
  void Delete(std::string_view name);

  std::vector<ScoreEntry> Scores(std::string_view leaderboard) const;
  // Keeps the better of the player's stored score and `score`, and every other entry as it
  // stands; refuses to write over a board it cannot read.
  bool Report(std::string_view leaderboard, std::string_view player, int64_t score);

 private:
  std::optional<FolderHandle> Root(bool create) const;
  std::optional<FolderHandle> Below(std::string_view child, bool create) const;
  std::optional<FolderHandle> GameFolder(std::string_view name, bool create) const;
  static std::string BoardFileName(std::string_view leaderboard);

  std::filesystem::path root_;
  std::string install_id_;
  std::shared_ptr<const ServiceFileFormat> format_;
};

// The id of the install whose data folder this is: read from the folder, made and stored there
// the first time. Only hex digits, so it is safe in a file name.
std::string LoadInstallId(const std::filesystem::path& data_directory);

}  // namespace engine
