/*
 * Finds a font by its exact file name in an ordered list of folders, where the first folder with a
 * match wins. Each folder is first tried directly, then walked; file system errors move the search
 * on instead of throwing.
 */
#include "platform/graphics/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::vector<std::string> DefaultFontFolders() {
  std::vector<std::string> folders = {
      "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
      "/usr/share/fonts/truetype",        "/usr/share/fonts",        "/usr/local/share/fonts",
  };
  // HOME may be unset, and a std::string must not be built from a null pointer.
  if (const char* home = std::getenv("HOME")) {
    folders.push_back(std::string(home) + "/.local/share/fonts");
    folders.push_back(std::string(home) + "/.fonts");
  }
  return folders;
}

std::optional<std::string> FindFont(const std::vector<std::string>& folders,
                                    std::string_view file_name) {
  namespace fs = std::filesystem;
  constexpr int kMaxDepth = 3;
  for (const std::string& folder : folders) {
    std::error_code error;
    fs::path direct = fs::path(folder) / file_name;
    if (fs::is_regular_file(direct, error)) return direct.string();
    if (!fs::is_directory(folder, error)) continue;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      // Entries directly in the folder have depth 0, so files up to three subfolders down are
      // still found.
      if (walk.depth() >= kMaxDepth) walk.disable_recursion_pending();
      if (walk->path().filename() == file_name && walk->is_regular_file(error))
        return walk->path().string();
    }
  }
  return std::nullopt;
}

}  // namespace engine
