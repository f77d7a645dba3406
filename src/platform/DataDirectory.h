#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

// What the game keeps in a data folder, by name, in one list: the code that makes each of these
// takes its name from here, and no output named on the command line may be one of them.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite3";
inline constexpr std::string_view kInstanceLockFileName = "gatehold.lock";
inline constexpr std::string_view kInstallIdFileName = "install-id";
inline constexpr std::string_view kGameServicesFolderName = "game-services";
// The running game's input journal: "<name>.jsonl", and the one set aside.
inline constexpr std::string_view kBattleJournalName = "battle-journal";
// The recording of the battle that set the best score, for a server to replay.
inline constexpr std::string_view kBestBattleName = "best-battle";
// The keys of the accounts on game-services servers: "<name>-<server's hash>.json".
inline constexpr std::string_view kServerAccountFileName = "server-account";
inline constexpr std::array kDataFolderNames = {kPreferenceFileName, kInstanceLockFileName,
                                                kInstallIdFileName,  kGameServicesFolderName,
                                                kBattleJournalName,  kServerAccountFileName};
// Whether `name`, in a data folder, is the game's: one of those names, or one of them followed by
// more (the journal SQLite keeps beside the record, a damaged record set aside, the temporary
// file of a write).
bool IsDataFolderName(std::string_view name);

// The per-user folder for the game's data, made when missing: SDL's preference path (with an
// XDG_DATA_HOME that is empty or relative ignored, as the XDG rules ask), else
// $HOME/.local/share/Gatehold, else the current folder. Each fallback is logged.
std::filesystem::path DefaultDataDirectory();
// The folder DefaultDataDirectory() gives when it already exists, found without making anything
// or logging; empty when there is none yet.
std::filesystem::path ExistingDefaultDataDirectory();

// The per-user folder for what can be made again (rasters of pictures): $XDG_CACHE_HOME/gatehold,
// else $HOME/.cache/gatehold; empty when neither is set, and in the browser. It is made when first
// written.
std::filesystem::path DefaultCacheDirectory();

// The preference file inside a data folder.
std::filesystem::path PreferenceFile(const std::filesystem::path& data_directory);

// A private folder of its own under the system's temporary folder, removed with everything in it
// when the object goes: for a run that must leave the player's folders alone (a replay).
class ScratchDirectory {
 public:
  // Empty, with an error line, when no such folder can be made.
  static std::unique_ptr<ScratchDirectory> Make(std::string_view purpose);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit ScratchDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace engine
