/*
 * Reads or replaces one file given by its path. Each call splits the path into a folder and a last
 * name, opens that folder without making it, and hands the name to a FolderHandle that lives for
 * that one call.
 */
#include "platform/services/AtomicFile.h"

#include "platform/Log.h"
#include "platform/services/FolderHandle.h"

namespace engine {

namespace {

// A bare "save.dat" has no parent path, and an empty path cannot be opened, so it becomes ".";
// "a/save.dat" gives "a".
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         unsigned mode) {
  if (!file.has_filename()) {
    log::Warning("Cannot write {}: it names no file", file.string());
    return false;
  }
  std::optional<FolderHandle> folder = FolderHandle::Open(FolderOf(file), false);
  if (!folder) {
    log::Warning("Cannot write {}: its folder cannot be opened", file.string());
    return false;
  }
  return folder->WriteFileAtomically(file.filename().string(), contents, mode);
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t max_bytes) {
  if (!file.has_filename()) return std::nullopt;
  std::optional<FolderHandle> folder = FolderHandle::Open(FolderOf(file), false);
  if (!folder) return std::nullopt;
  FolderHandle::Read read = folder->ReadFile(file.filename().string(), max_bytes);
  // Missing and refused both come back as empty, while a file of no bytes comes back as an empty
  // string.
  if (read.status != FolderHandle::ReadStatus::kRead) return std::nullopt;
  return std::move(read.contents);
}

}  // namespace engine
