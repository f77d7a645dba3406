#include "platform/services/ServiceFolder.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "platform/Log.h"
#include "platform/services/AtomicFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kInstallIdLength = 16;
constexpr std::size_t kMaxBoardIdBytes = 100;

bool IsInstallId(std::string_view text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error && !fs::is_directory(folder)) {
    log::Warning("Game services: cannot make folder {}: {}", folder.string(), error.message());
    return false;
  }
  return true;
}

}  // namespace

ServiceFolder::ServiceFolder(fs::path root, std::string install_id)
    : root_(std::move(root)), install_id_(std::move(install_id)) {
  if (!IsInstallId(install_id_)) install_id_ = "0";
}

std::string ServiceFolder::PlayerName(std::string_view fallback) {
  fs::path file = root_ / "account.json";
  if (auto text = ReadSmallFile(file, 4096)) {
    if (auto name = ReadAccountFile(*text)) return *name;
    log::Warning("Game services: {} is not an account; keeping it and playing as {}", file.string(),
                 CleanPlayerName(fallback));
    return CleanPlayerName(fallback);
  }
  std::string name = CleanPlayerName(fallback);
  if (MakeFolder(root_)) WriteFileAtomically(file, WriteAccountFile(name));
  return name;
}

fs::path ServiceFolder::GameFolder(std::string_view name) const {
  std::string file = HexFileName(name, kMaxSavedGameNameBytes);
  return file.empty() ? fs::path() : root_ / "saved-games" / file;
}

fs::path ServiceFolder::BoardFile(std::string_view leaderboard) const {
  std::string file = HexFileName(leaderboard, kMaxBoardIdBytes);
  return file.empty() ? fs::path() : root_ / "leaderboards" / (file + ".json");
}

std::vector<ServiceFolder::Version> ServiceFolder::Versions(std::string_view name) const {
  std::vector<Version> versions;
  fs::path folder = GameFolder(name);
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return versions;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    std::string install = file.stem().string();
    if (file.extension() != ".json" || !IsInstallId(install)) continue;  // temporaries, strays
    auto text = ReadSmallFile(file, kMaxSavedGameFileBytes);
    std::string why = "unreadable or too large";
    std::optional<SavedGameVersion> game;
    if (text) game = ReadSavedGameFile(*text, &why);
    if (game && game->name != name) {
      game.reset();
      why = "it names another saved game";
    }
    if (!game) {
      log::Warning("Game services: skipping saved game file {}: {}", file.string(), why);
      continue;
    }
    versions.push_back({install, std::move(*game)});
  }
  return versions;
}

const ServiceFolder::Version* ServiceFolder::LongestPlayed(const std::vector<Version>& versions) {
  auto better = [](const Version& a, const Version& b) {
    if (a.game.played_seconds != b.game.played_seconds)
      return a.game.played_seconds < b.game.played_seconds;
    if (a.game.modified_unix_ms != b.game.modified_unix_ms)
      return a.game.modified_unix_ms < b.game.modified_unix_ms;
    return a.install < b.install;
  };
  auto best = std::max_element(versions.begin(), versions.end(), better);
  return best == versions.end() ? nullptr : &*best;
}

void ServiceFolder::RemoveOtherVersions(std::string_view name, std::string_view keep) {
  fs::path folder = GameFolder(name);
  for (const Version& version : Versions(name)) {
    if (version.install == keep) continue;
    std::error_code error;
    fs::remove(folder / (version.install + ".json"), error);
  }
}

std::vector<SavedGameVersion> ServiceFolder::SavedGames() const {
  std::vector<SavedGameVersion> games;
  std::error_code error;
  fs::path folder = root_ / "saved-games";
  if (!fs::is_directory(folder, error)) return games;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    auto name = NameFromHexFileName(it->path().filename().string());
    if (!name || name->size() > kMaxSavedGameNameBytes) continue;
    std::vector<Version> versions = Versions(*name);
    if (const Version* kept = LongestPlayed(versions)) games.push_back(kept->game);
  }
  std::sort(games.begin(), games.end(), [](const auto& a, const auto& b) {
    if (a.modified_unix_ms != b.modified_unix_ms) return a.modified_unix_ms > b.modified_unix_ms;
    return a.name < b.name;
  });
  return games;
}

bool ServiceFolder::Write(const SavedGameVersion& game) {
  fs::path folder = GameFolder(game.name);
  if (folder.empty()) {
    log::Warning("Game services: no saved game can be named '{}'", game.name);
    return false;
  }
  if (game.data.size() > kMaxSavedGameDataBytes || game.description.size() > kMaxDescriptionBytes) {
    log::Warning("Game services: saved game '{}' is too large to store", game.name);
    return false;
  }
  if (!MakeFolder(folder)) return false;
  return WriteFileAtomically(folder / (install_id_ + ".json"), WriteSavedGameFile(game));
}

void ServiceFolder::Delete(std::string_view name) {
  fs::path folder = GameFolder(name);
  if (folder.empty()) return;
  std::error_code error;
  fs::remove_all(folder, error);
  if (error) log::Warning("Game services: cannot delete {}: {}", folder.string(), error.message());
}

std::vector<ScoreEntry> ServiceFolder::Scores(std::string_view leaderboard) const {
  fs::path file = BoardFile(leaderboard);
  if (file.empty()) return {};
  auto text = ReadSmallFile(file, kMaxLeaderboardFileBytes);
  return text ? ReadLeaderboardFile(*text) : std::vector<ScoreEntry>{};
}

bool ServiceFolder::Report(std::string_view leaderboard, std::string_view player, int64_t score) {
  fs::path file = BoardFile(leaderboard);
  if (file.empty() || !MakeFolder(file.parent_path())) return false;
  std::vector<ScoreEntry> scores = Scores(leaderboard);
  auto mine = std::find_if(scores.begin(), scores.end(),
                           [&](const ScoreEntry& entry) { return entry.player == player; });
  if (mine == scores.end()) {
    scores.push_back({std::string(player), score});
  } else {
    mine->score = std::max(mine->score, score);
  }
  return WriteFileAtomically(file, WriteLeaderboardFile(scores));
}

std::string LoadInstallId(const fs::path& data_directory) {
  fs::path file = data_directory / "install-id";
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
  if (MakeFolder(data_directory)) WriteFileAtomically(file, id + "\n");
  return id;
}

}  // namespace engine
