#include "platform/DataDirectory.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include "platform/Log.h"

namespace engine {

namespace {

struct SdlStringDeleter {
  void operator()(char* text) const { SDL_free(text); }
};

// SDL hands out the folder with a trailing separator; drop it so that the path reads cleanly.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
  if (!path.has_filename() && path.has_parent_path()) return path.parent_path();
  return path;
}

std::optional<std::filesystem::path> SdlPreferencePath() {
  // Creates the folder; needs no SDL_Init.
  std::unique_ptr<char, SdlStringDeleter> path(SDL_GetPrefPath("Gatehold", "Gatehold"));
  if (!path) {
    log::Warning("No per-user data folder from SDL ({})", SDL_GetError());
    return std::nullopt;
  }
  return WithoutTrailingSeparator(path.get());
}

// $HOME, when it is set to an absolute path.
std::optional<std::filesystem::path> Home() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  std::filesystem::path path(home);
  return path.is_absolute() ? std::optional(path) : std::nullopt;
}

// An XDG_DATA_HOME that is empty or relative is to be ignored as if it were unset; SDL would
// take it as it stands and put the record in /Gatehold or under whatever folder the game
// started in.
bool XdgDataHomeIgnored() {
  const char* data = std::getenv("XDG_DATA_HOME");
  return data != nullptr && !std::filesystem::path(data).is_absolute();
}

// The folder SDL would give without XDG_DATA_HOME.
std::optional<std::filesystem::path> UnsetXdgDataPath() {
  std::optional<std::filesystem::path> home = Home();
  if (!home) return std::nullopt;
  return *home / ".local" / "share" / "Gatehold" / "Gatehold";
}

std::optional<std::filesystem::path> HomeDataPath() {
  std::optional<std::filesystem::path> home = Home();
  if (!home) {
    log::Warning("HOME is not set to a folder; no data folder under it");
    return std::nullopt;
  }
  return *home / ".local" / "share" / "Gatehold";
}

std::optional<std::filesystem::path> Made(std::optional<std::filesystem::path> folder) {
  if (!folder) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) {
    log::Warning("Cannot create data folder {}: {}", folder->string(), error.message());
    return std::nullopt;
  }
  return folder;
}

std::filesystem::path CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) folder = ".";
  log::Warning("Using the current folder {} for data", folder.string());
  return folder;
}

}  // namespace

std::filesystem::path DefaultCacheDirectory() {
#ifdef __EMSCRIPTEN__
  // In the browser the home folder is in memory: a cache there would only hold a second copy of
  // what is drawn, and the browser's storage is for the player's record.
  return {};
#endif
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache != '\0') return std::filesystem::path(cache) / "gatehold";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".cache" / "gatehold";
  return {};
}

std::filesystem::path DefaultDataDirectory() {
  if (XdgDataHomeIgnored()) {
    if (auto folder = Made(UnsetXdgDataPath())) return *folder;
  } else if (auto folder = SdlPreferencePath()) {
    return *folder;
  }
  if (auto folder = Made(HomeDataPath())) {
    log::Warning("Using data folder {}", folder->string());
    return *folder;
  }
  return CurrentFolder();
}

std::filesystem::path ExistingDefaultDataDirectory() {
  std::error_code error;
  if (XdgDataHomeIgnored()) {
    if (auto folder = UnsetXdgDataPath(); folder && std::filesystem::is_directory(*folder, error))
      return *folder;
  } else if (const char* data = std::getenv("XDG_DATA_HOME")) {
    std::filesystem::path folder = std::filesystem::path(data) / "Gatehold" / "Gatehold";
    if (std::filesystem::is_directory(folder, error)) return folder;
  } else if (auto folder = UnsetXdgDataPath();
             folder && std::filesystem::is_directory(*folder, error)) {
    return *folder;
  }
  if (auto home = Home()) {
    std::filesystem::path folder = *home / ".local" / "share" / "Gatehold";
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return {};
}

std::unique_ptr<ScratchDirectory> ScratchDirectory::Make(std::string_view purpose) {
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  std::string pattern = (temporary / ("gatehold-" + std::string(purpose) + "-XXXXXX")).string();
  // mkdtemp makes it readable by us alone, under a name nobody could have taken before.
  if (mkdtemp(pattern.data()) == nullptr) {
    log::Error("Cannot make a scratch folder {}: {}", pattern, std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<ScratchDirectory>(new ScratchDirectory(pattern));
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  if (error) log::Warning("Cannot remove scratch folder {}: {}", path_.string(), error.message());
}

std::filesystem::path PreferenceFile(const std::filesystem::path& data_directory) {
  return data_directory / kPreferenceFileName;
}

bool IsDataFolderName(std::string_view name) {
  return std::any_of(kDataFolderNames.begin(), kDataFolderNames.end(),
                     [name](std::string_view owned) { return name.starts_with(owned); });
}

}  // namespace engine
