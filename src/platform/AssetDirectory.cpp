/*
 * Builds the possible picture folders from the program's folder and picks the first that is a
 * directory.
 */
#include "platform/AssetDirectory.h"

#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/ProgramFolder.h"

namespace engine {

std::vector<std::filesystem::path> AssetDirectoryCandidates(
    const std::filesystem::path& program_folder) {
  // Normalised as text, without touching the disk: for a program in /opt/bin the second is
  // /opt/share/gatehold/assets.
  return {program_folder / "assets",
          (program_folder / ".." / "share" / "gatehold" / "assets").lexically_normal()};
}

std::filesystem::path FindAssetDirectory() {
  std::vector<std::filesystem::path> candidates = AssetDirectoryCandidates(ProgramFolder());
  std::string tried;
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    // With an error code this does not throw: a folder that cannot be examined counts as absent
    // and the search goes on.
    if (std::filesystem::is_directory(candidate, error)) return candidate;
    tried += (tried.empty() ? "" : ", ") + candidate.string();
  }
  log::Error("No folder of pictures found (tried {}); every picture draws as a placeholder", tried);
  return candidates.front();
}

}  // namespace engine
