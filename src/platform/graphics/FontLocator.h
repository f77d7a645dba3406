#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where fonts are looked for: the DejaVu folder of Debian's fonts-dejavu-core first, then the
// usual system and user font folders.
std::vector<std::string> DefaultFontFolders();

// The first `file_name` in the folders (each searched a few levels deep); empty when none has it.
std::optional<std::string> FindFont(const std::vector<std::string>& folders,
                                    std::string_view file_name);

}  // namespace engine
