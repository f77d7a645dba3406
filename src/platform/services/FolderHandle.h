#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An open folder whose contents are reached through its descriptor, one name at a time, never
// following a symbolic link: a link planted below a shared folder cannot lead a read, a write or
// a removal anywhere else, nor can a folder swapped for a link between two calls. The folder
// itself is opened by its path as given (the player may well keep the whole account behind a
// link). Every refusal is one warning naming the path.
class FolderHandle {
 public:
  enum class Kind { kFile, kFolder, kLink, kOther };
  struct Entry {
    std::string name;
    Kind kind = Kind::kOther;
  };
  enum class ReadStatus { kRead, kMissing, kRefused };
  struct Read {
    ReadStatus status = ReadStatus::kMissing;
    std::string contents;
  };

  // The folder at `path`, made first (with its parents) when `create`; empty, with a warning,
  // when it cannot be opened or made.
  static std::optional<FolderHandle> Open(const std::filesystem::path& path, bool create);

  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle();

  const std::filesystem::path& path() const { return path_; }

  // The child folder `name`, made first when `create`. Empty when it is missing, a link or not a
  // folder; a link or a stranger warns, a missing one (not asked to be made) stays quiet.
  std::optional<FolderHandle> Child(std::string_view name, bool create) const;
  // What stands at `name`, by the name itself; empty when nothing does.
  std::optional<Kind> KindOf(std::string_view name) const;
  // Every entry but "." and "..", by name.
  std::vector<Entry> List() const;

  // The regular file `name`: missing, or refused when it is a link, not a regular file, or longer
  // than `max_bytes` (read no further than that).
  Read ReadFile(std::string_view name, std::size_t max_bytes) const;
  // Replaces the file `name` so that a reader, or a crash at any moment, sees the whole old or the
  // whole new contents: a temporary file beside it, synced, renamed over it, the folder synced.
  // Refuses to replace a link or a folder.
  // `mode` is the new file's permissions: 0600 for what only its owner may read (a key).
  bool WriteFileAtomically(std::string_view name, std::string_view contents,
                           unsigned mode = 0644) const;
  // Removes the file or link `name` itself (never what a link points at).
  bool RemoveFile(std::string_view name) const;
  // Removes the folder `name` and everything in it, descending without following links.
  bool RemoveTree(std::string_view name) const;
  // Removes the temporary files of atomic writes that a killed process left here, once they are
  // older than `min_age` (another process sharing the folder may be writing a young one).
  void RemoveStaleTemporaries(std::chrono::seconds min_age) const;

 private:
  FolderHandle(int descriptor, std::filesystem::path path)
      : descriptor_(descriptor), path_(std::move(path)) {}

  int descriptor_ = -1;
  std::filesystem::path path_;
};

// Whether `name` is the name of a temporary file of an atomic write.
bool IsTemporaryFileName(std::string_view name);

}  // namespace engine
