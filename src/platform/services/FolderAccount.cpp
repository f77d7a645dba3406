/*
 * Answers account requests straight from a ServiceFolder, calling each completion before the
 * request returns. One saved game can have several versions, kept apart by install: opening a game
 * settles on one and removes the others, while reading picks by the same rule and changes nothing.
 */
#include "platform/services/FolderAccount.h"

#include "platform/Log.h"

namespace engine {

FolderAccount::FolderAccount(std::filesystem::path folder, std::string install_id,
                             std::string_view player,
                             std::shared_ptr<const ServiceFileFormat> format)
    : folder_(std::move(folder), std::move(install_id), std::move(format)) {
  folder_.RemoveStaleTemporaries();
  // Set here rather than in the initialiser list, after the clean-up; scores are later reported
  // under this name.
  player_ = folder_.PlayerName(player);
}

void FolderAccount::SavedGames(Done<std::vector<SavedGameVersion>> done) {
  done(folder_.SavedGames());
}

void FolderAccount::Open(const std::string& name, Done<SavedGameVersion> done) {
  // With no version in the folder the caller still gets an answer: a game holding just this name
  // and default values.
  SavedGameVersion game;
  game.name = name;
  std::vector<ServiceFolder::Version> versions = folder_.Versions(name);
  if (const ServiceFolder::Version* kept = ServiceFolder::LongestPlayed(versions)) {
    if (versions.size() > 1) {
      log::Info("Game services: {} versions of '{}'; keeping the longest played ({} s)",
                versions.size(), name, kept->game.played_seconds);
      folder_.RemoveOtherVersions(name, kept->install);
    }
    game = kept->game;
  }
  done(std::move(game));
}

void FolderAccount::Read(const std::string& name, Done<std::vector<uint8_t>> done) {
  std::vector<ServiceFolder::Version> versions = folder_.Versions(name);
  const ServiceFolder::Version* kept = ServiceFolder::LongestPlayed(versions);
  // Empty bytes stand for a game that has no version.
  done(kept ? kept->game.data : std::vector<uint8_t>());
}

void FolderAccount::Commit(const SavedGameVersion& game, std::function<void(bool)> done) {
  done(folder_.Write(game));
}

void FolderAccount::Delete(const std::string& name, std::function<void(bool)> done) {
  folder_.Delete(name);
  done(true);
}

void FolderAccount::Scores(const std::string& leaderboard, Done<std::vector<ScoreEntry>> done) {
  done(folder_.Scores(leaderboard));
}

void FolderAccount::ReportScore(const std::string& leaderboard, int64_t score,
                                std::function<void(bool)> done) {
  done(folder_.Report(leaderboard, player_, score));
}

}  // namespace engine
