#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

// The per-user folder for the game's data: SDL's preference path, else
// $HOME/.local/share/Gatehold, else the current folder. Each fallback is logged.
std::filesystem::path DefaultDataDirectory();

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
