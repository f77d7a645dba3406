#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so that a reader (or a crash at any moment) sees either the
// whole old file or the whole new one: the contents go to a temporary file beside it, are
// flushed and synced to the disk, and the temporary file is renamed over the old one; the
// folder is synced too, so that the rename itself survives a power cut. False (and a warning)
// when any step fails, or when a link or a folder stands at the name; the old file then stands as
// it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         unsigned mode = 0644);

// The whole file, or empty when it is missing, unreadable, a symbolic link, not a regular file, or
// larger than `max_bytes` (so a huge or endless file cannot take the memory).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t max_bytes);

}  // namespace engine
