#pragma once

#include <filesystem>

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

}  // namespace engine
