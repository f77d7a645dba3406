/*
 * Keeps a player account, saved games and leaderboards as files below one root folder, opening its
 * folder handles anew in each call. A saved game is a folder in which each install writes a file
 * of its own, so readers gather the versions and LongestPlayed picks one. A leaderboard is one
 * file for all installs, so Report reads it, has the format add the score and writes the result
 * back. Names pass through HexFileName before they become part of a path, and format_ turns file
 * text into values and back.
 */
#include "platform/services/ServiceFolder.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <system_error>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/services/AtomicFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kInstallIdLength = 16;
// 100 bytes become 200 hex digits, or 205 characters with ".json", which stays below the 255 that
// common file systems allow for a name.
constexpr std::size_t kMaxBoardIdBytes = 100;
constexpr char kAccountFile[] = "account.json";
constexpr char kSavedGamesFolder[] = "saved-games";
constexpr char kLeaderboardsFolder[] = "leaderboards";
// A write takes milliseconds; a temporary file this old was left by a process that died, while a
// younger one may belong to another install writing into the shared folder right now.
constexpr std::chrono::seconds kStaleTemporaryAge{300};

// The id becomes the stem of a file name, so it is held to lowercase hex. Up to 64 digits pass,
// although LoadInstallId makes 16.
bool IsInstallId(std::string_view text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

std::string VersionFileName(std::string_view install) {
  return std::string(install) + ".json";
}

}  // namespace

ServiceFolder::ServiceFolder(fs::path root, std::string install_id,
                             std::shared_ptr<const ServiceFileFormat> format)
    : root_(std::move(root)), install_id_(std::move(install_id)), format_(std::move(format)) {
  if (!IsInstallId(install_id_)) install_id_ = "0";
  if (!format_)
    log::Error("Game services: no file format for {}; nothing is read from it or kept in it",
               root_.string());
}

std::optional<FolderHandle> ServiceFolder::Root(bool create) const {
  return FolderHandle::Open(root_, create);
}

std::optional<FolderHandle> ServiceFolder::Below(std::string_view child, bool create) const {
  std::optional<FolderHandle> root = Root(create);
  return root ? root->Child(child, create) : std::nullopt;
}

// Gives nothing for a name that is empty or too long, before any folder is opened or made. With
// `create` set, the missing folders on the way are asked for too.
std::optional<FolderHandle> ServiceFolder::GameFolder(std::string_view name, bool create) const {
  std::string file = HexFileName(name, kMaxSavedGameNameBytes);
  if (file.empty()) return std::nullopt;
  std::optional<FolderHandle> games = Below(kSavedGamesFolder, create);
  return games ? games->Child(file, create) : std::nullopt;
}

// "a1" becomes "6131.json". A refused id stays empty instead of becoming ".json", so callers can
// test the result with empty().
std::string ServiceFolder::BoardFileName(std::string_view leaderboard) {
  std::string file = HexFileName(leaderboard, kMaxBoardIdBytes);
  return file.empty() ? file : file + ".json";
}

std::string ServiceFolder::PlayerName(std::string_view fallback) {
  std::string name = CleanPlayerName(fallback);
  // Without a format the root is not even created, and the cleaned fallback serves as the name.
  std::optional<FolderHandle> root = format_ ? Root(true) : std::nullopt;
  if (!root) return name;
  FolderHandle::Read account = root->ReadFile(kAccountFile, kMaxAccountFileBytes);
  if (account.status == FolderHandle::ReadStatus::kRead) {
    // Text that the format cannot read is left in place, since writing the fallback over it would
    // lose whatever the file holds.
    if (auto stored = format_->ReadAccount(account.contents)) return *stored;
    log::Warning("Game services: {} is not an account; keeping it and playing as {}",
                 (root_ / kAccountFile).string(), name);
    return name;
  }
  // A refused account (a link, say) stays as it is; the player plays under the fallback name.
  if (account.status == FolderHandle::ReadStatus::kMissing)
    root->WriteFileAtomically(kAccountFile, format_->WriteAccount(name));
  // The name is returned whether or not the account could be written.
  return name;
}

// Visits the folders this class writes into: the root, the leaderboards and each saved game's own
// folder. They are opened without `create`, so cleaning up never makes a folder.
void ServiceFolder::RemoveStaleTemporaries() const {
  std::optional<FolderHandle> root = Root(false);
  if (!root) return;
  root->RemoveStaleTemporaries(kStaleTemporaryAge);
  if (auto boards = root->Child(kLeaderboardsFolder, false))
    boards->RemoveStaleTemporaries(kStaleTemporaryAge);
  if (auto games = root->Child(kSavedGamesFolder, false)) {
    for (const FolderHandle::Entry& entry : games->List()) {
      if (entry.kind != FolderHandle::Kind::kFolder) continue;
      if (auto game = games->Child(entry.name, false))
        game->RemoveStaleTemporaries(kStaleTemporaryAge);
    }
  }
}

std::vector<ServiceFolder::Version> ServiceFolder::Versions(std::string_view name) const {
  std::vector<Version> versions;
  std::optional<FolderHandle> folder = format_ ? GameFolder(name, false) : std::nullopt;
  if (!folder) return versions;
  for (const FolderHandle::Entry& entry : folder->List()) {
    fs::path file = folder->path() / entry.name;
    std::string install = file.stem().string();
    // "ab12.json" has the stem "ab12" and is taken as that install's version. Anything without the
    // exact extension or a valid id is passed over silently.
    if (file.extension() != ".json" || !IsInstallId(install)) continue;  // temporaries, strays
    FolderHandle::Read read = folder->ReadFile(entry.name, kMaxSavedGameFileBytes);
    if (read.status != FolderHandle::ReadStatus::kRead) continue;  // the refusal is logged
    std::string why;
    std::optional<SavedGameVersion> game = format_->ReadSavedGame(read.contents, &why);
    // The name in the text must match the name asked for, so a file copied into another game's
    // folder is not taken for that game.
    if (game && game->name != name) {
      game.reset();
      why = "it names another saved game";
    }
    if (!game) {
      log::Warning("Game services: skipping saved game file {}: {}", file.string(), why);
      continue;
    }
    // The install comes from the file name, not from the text, so RemoveOtherVersions can build
    // the same file name from it again.
    versions.push_back({install, std::move(*game)});
  }
  return versions;
}

// The result points into `versions`, so it is valid only while that vector lives unchanged; it is
// null for an empty one.
const ServiceFolder::Version* ServiceFolder::LongestPlayed(const std::vector<Version>& versions) {
  auto better = [](const Version& a, const Version& b) {
    // Played time decides first: 600 seconds written yesterday beat 540 written today. The write
    // time counts only between equal played times.
    if (a.game.played_seconds != b.game.played_seconds)
      return a.game.played_seconds < b.game.played_seconds;
    if (a.game.modified_unix_ms != b.game.modified_unix_ms)
      return a.game.modified_unix_ms < b.game.modified_unix_ms;
    // The id breaks a full tie, so the choice does not depend on the order in which the folder was
    // listed.
    return a.install < b.install;
  };
  auto best = std::max_element(versions.begin(), versions.end(), better);
  return best == versions.end() ? nullptr : &*best;
}

void ServiceFolder::RemoveOtherVersions(std::string_view name, std::string_view keep) {
  std::optional<FolderHandle> folder = GameFolder(name, false);
  if (!folder) return;
  // Only files that Versions can read are candidates; unreadable ones stay. If `keep` names none
  // of the readable versions, all of those are removed, so it should come from a version that was
  // just read.
  for (const Version& version : Versions(name)) {
    if (version.install != keep) folder->RemoveFile(VersionFileName(version.install));
  }
}

std::vector<SavedGameVersion> ServiceFolder::SavedGames() const {
  std::vector<SavedGameVersion> games;
  std::optional<FolderHandle> folder = Below(kSavedGamesFolder, false);
  if (!folder) return games;
  for (const FolderHandle::Entry& entry : folder->List()) {
    auto name = NameFromHexFileName(entry.name);
    // Entries that are not hex names, or decode to a name longer than Write accepts, are not saved
    // games of this class.
    if (!name || name->size() > kMaxSavedGameNameBytes) continue;
    std::vector<Version> versions = Versions(*name);  // a linked folder is refused there
    // `kept` points into the local vector, so the game is copied out before that vector goes. A
    // folder without a readable version adds nothing.
    if (const Version* kept = LongestPlayed(versions)) games.push_back(kept->game);
  }
  std::sort(games.begin(), games.end(), [](const auto& a, const auto& b) {
    if (a.modified_unix_ms != b.modified_unix_ms) return a.modified_unix_ms > b.modified_unix_ms;
    // Equal write times fall back to the name, which keeps the list in the same order from call to
    // call.
    return a.name < b.name;
  });
  return games;
}

bool ServiceFolder::Write(const SavedGameVersion& game) {
  // The name and size checks come before GameFolder, so a refused game leaves no empty folder
  // behind.
  if (HexFileName(game.name, kMaxSavedGameNameBytes).empty()) {
    log::Warning("Game services: no saved game can be named '{}'", game.name);
    return false;
  }
  if (game.data.size() > kMaxSavedGameDataBytes || game.description.size() > kMaxDescriptionBytes) {
    log::Warning("Game services: saved game '{}' is too large to store", game.name);
    return false;
  }
  std::optional<FolderHandle> folder = format_ ? GameFolder(game.name, true) : std::nullopt;
  // Only this install's file is replaced. Versions from other installs remain beside it until
  // RemoveOtherVersions is called.
  return folder &&
         folder->WriteFileAtomically(VersionFileName(install_id_), format_->WriteSavedGame(game));
}

// Removes the game's whole folder, and with it the versions of every install. This needs no
// format, as no file is read.
void ServiceFolder::Delete(std::string_view name) {
  std::string file = HexFileName(name, kMaxSavedGameNameBytes);
  if (file.empty()) return;
  if (std::optional<FolderHandle> games = Below(kSavedGamesFolder, false)) games->RemoveTree(file);
}

// An id that cannot be a file name, a missing board and a refused one all give an empty list, so
// the caller cannot tell them apart.
std::vector<ScoreEntry> ServiceFolder::Scores(std::string_view leaderboard) const {
  std::string file = BoardFileName(leaderboard);
  std::optional<FolderHandle> boards =
      file.empty() || !format_ ? std::nullopt : Below(kLeaderboardsFolder, false);
  if (!boards) return {};
  FolderHandle::Read read = boards->ReadFile(file, kMaxLeaderboardFileBytes);
  if (read.status != FolderHandle::ReadStatus::kRead) return {};
  return format_->ReadLeaderboard(read.contents);
}

bool ServiceFolder::Report(std::string_view leaderboard, std::string_view player, int64_t score) {
  std::string file = BoardFileName(leaderboard);
  std::optional<FolderHandle> boards =
      file.empty() || !format_ ? std::nullopt : Below(kLeaderboardsFolder, true);
  if (!boards) return false;
  FolderHandle::Read read = boards->ReadFile(file, kMaxLeaderboardFileBytes);
  // Refused and missing are kept apart: a missing board goes on as nullopt and lets the format
  // start a new one, while a refused one must not be replaced.
  if (read.status == FolderHandle::ReadStatus::kRefused) {
    log::Warning("Game services: not posting to {}: the board cannot be read, so it stays as it is",
                 (boards->path() / file).string());
    return false;
  }
  std::string why;
  // The view passed here points into read.contents, so `read` has to stay alive until the call
  // returns.
  std::optional<std::string> posted =
      format_->PostToLeaderboard(read.status == FolderHandle::ReadStatus::kRead
                                     ? std::optional<std::string_view>(read.contents)
                                     : std::nullopt,
                                 player, score, &why);
  // When the format gives no text, nothing is written and the stored board keeps its contents.
  if (!posted) {
    log::Warning("Game services: not posting to {}: {}", (boards->path() / file).string(), why);
    return false;
  }
  return boards->WriteFileAtomically(file, *posted);
}

// Strips the line end that it writes itself, then checks the id. A missing or invalid file leads
// to a new random id of kInstallIdLength digits.
std::string LoadInstallId(const fs::path& data_directory) {
  fs::path file = data_directory / kInstallIdFileName;
  if (auto text = ReadSmallFile(file, 128)) {
    std::string id = *text;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    if (IsInstallId(id)) return id;
    log::Warning("Game services: {} holds no install id; making a new one", file.string());
  }
  std::random_device source;
  std::string id;
  constexpr char kDigits[] = "0123456789abcdef";
  while (id.size() < kInstallIdLength) id += kDigits[source() % 16];
  // The folder is opened only so that it exists before the file is written. The id is returned
  // even if storing fails, and a later call would then make a different one.
  if (FolderHandle::Open(data_directory, true)) WriteFileAtomically(file, id + "\n");
  return id;
}

}  // namespace engine
