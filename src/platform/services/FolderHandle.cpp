/*
 * Wraps an open folder descriptor and does its file work by single names relative to it, so a
 * later rename of the folder's path does not redirect that work. Reads and writes look at what
 * stands at a name before using it. Writes go through a marked temporary file and a rename; the
 * same mark later lets the clean-up find temporaries that were left behind. Handles for child
 * folders are made from their parent's descriptor, which is how a whole tree is removed.
 */
#include "platform/services/FolderHandle.h"

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/PersistentStorage.h"

namespace engine {

namespace {

// Both the making and the recognising of temporaries rest on this mark: after a change, files left
// under the old one would no longer be cleaned up.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Process 412 drawing 77 for "save" gets "save.tmp-412-77", so two processes writing the same file
// do not share a temporary.
std::string TemporaryName(std::string_view name) {
  std::random_device source;
  return std::string(name) + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
         std::to_string(source());
}

// A link shows up here because the mode comes from a look that does not follow links. Pipes,
// sockets and devices fall to kOther.
FolderHandle::Kind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FolderHandle::Kind::kFile;
  if (S_ISDIR(mode)) return FolderHandle::Kind::kFolder;
  if (S_ISLNK(mode)) return FolderHandle::Kind::kLink;
  return FolderHandle::Kind::kOther;
}

// One write may take just part of the contents: if 4 of 10 bytes go, the view shrinks to the other
// 6 and the loop goes on.
bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, or a descriptor that takes nothing would keep the loop turning
    // for ever.
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
  return name.find(kTemporaryMark) != std::string_view::npos;
}

std::optional<FolderHandle> FolderHandle::Open(const std::filesystem::path& path, bool create) {
  if (create) {
    std::error_code ignored;  // the open below says what went wrong
    std::filesystem::create_directories(path, ignored);
  }
  int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    // A missing folder that nobody asked to make is an ordinary answer, so it stays quiet.
    if (create || errno != ENOENT)
      log::Warning("Cannot open folder {}: {}", path.string(), std::strerror(errno));
    return std::nullopt;
  }
  return FolderHandle(descriptor, path);
}

// The source is left with -1, which its destructor takes as nothing to close; otherwise one
// descriptor would be closed twice.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  // Moving a handle onto itself would otherwise close the descriptor it is about to keep.
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

FolderHandle::~FolderHandle() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<FolderHandle::Kind> FolderHandle::KindOf(std::string_view name) const {
  struct stat status {};
  // The name is copied because a string_view need not end in the zero byte the system call looks
  // for.
  if (::fstatat(descriptor_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return KindOfMode(status.st_mode);
}

std::optional<FolderHandle> FolderHandle::Child(std::string_view name, bool create) const {
  const std::string child(name);
  std::filesystem::path child_path = path_ / child;
  // EEXIST is no failure: the folder may be there already, or another process may just have made
  // it. What really stands there is checked next.
  if (create && ::mkdirat(descriptor_, child.c_str(), 0755) != 0 && errno != EEXIST) {
    log::Warning("Cannot make folder {}: {}", child_path.string(), std::strerror(errno));
    return std::nullopt;
  }
  std::optional<Kind> kind = KindOf(name);
  if (!kind) return std::nullopt;
  if (*kind != Kind::kFolder) {
    log::Warning("Refusing {}: {}", child_path.string(),
                 *kind == Kind::kLink ? "a symbolic link" : "not a folder");
    return std::nullopt;
  }
  // O_NOFOLLOW as well: the name may have been swapped for a link since it was looked at.
  int descriptor =
      ::openat(descriptor_, child.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    log::Warning("Refusing {}: {}", child_path.string(), std::strerror(errno));
    return std::nullopt;
  }
  return FolderHandle(descriptor, child_path);
}

std::vector<FolderHandle::Entry> FolderHandle::List() const {
  std::vector<Entry> entries;
  // The listing gets its own descriptor: closedir closes it, and ours stays put.
  int listed = ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be listed gives the same empty result as one with nothing in it.
  if (listed < 0) return entries;
  DIR* folder = ::fdopendir(listed);
  if (folder == nullptr) {
    ::close(listed);
    return entries;
  }
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // An entry removed between the listing and this look has no kind any more and is left out.
    if (std::optional<Kind> kind = KindOf(name)) entries.push_back({std::string(name), *kind});
  }
  ::closedir(folder);
  return entries;
}

FolderHandle::Read FolderHandle::ReadFile(std::string_view name, std::size_t max_bytes) const {
  std::filesystem::path file = path_ / std::string(name);
  auto refuse = [&](const char* why) {
    log::Warning("Refusing {}: {}", file.string(), why);
    return Read{ReadStatus::kRefused, {}};
  };
  // Non-blocking, so that a pipe standing in for the file cannot hang the game.
  int descriptor = ::openat(descriptor_, std::string(name).c_str(),
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    if (errno == ENOENT) return {ReadStatus::kMissing, {}};
    // ELOOP is how O_NOFOLLOW reports a link at the name.
    return refuse(errno == ELOOP ? "a symbolic link" : std::strerror(errno));
  }
  // Asks the open descriptor, not the name, so the answer is about the very file that will be
  // read, even if the name has since been given to another.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return refuse("not a regular file");
  }
  Read read{ReadStatus::kRead, {}};
  // Room for the whole file at once, and for a line a caller adds (a journal's end line): a
  // large file read into a string grown step by step is each step a fresh mapping to fill.
  constexpr std::size_t kRoomToAppend = 4096;
  // The size is just a hint for the reservation; the loop below decides how much is read. A
  // 5000-byte file with a limit of 1000 reserves 1001 + 4096 = 5097 bytes.
  if (status.st_size > 0)
    read.contents.reserve(std::min(static_cast<std::size_t>(status.st_size), max_bytes + 1) +
                          kRoomToAppend);
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(descriptor);
      return refuse(std::strerror(errno));
    }
    if (got == 0) break;
    read.contents.append(buffer, static_cast<std::size_t>(got));
    // Checked after each piece, so contents can pass the limit by at most one buffer before the
    // read is refused. A file of exactly `max_bytes` is accepted.
    if (read.contents.size() > max_bytes) {
      ::close(descriptor);
      return refuse("larger than a file of its kind may be");
    }
  }
  ::close(descriptor);
  return read;
}

bool FolderHandle::WriteFileAtomically(std::string_view name, std::string_view contents,
                                       unsigned mode) const {
  std::filesystem::path file = path_ / std::string(name);
  // Nothing at the name is fine as well: the rename then creates the file.
  if (std::optional<Kind> kind = KindOf(name); kind && *kind != Kind::kFile) {
    log::Warning("Cannot write {}: {}", file.string(),
                 *kind == Kind::kLink ? "it is a symbolic link" : "something else stands there");
    return false;
  }
  // It lies in the same folder as the target because a rename cannot cross file systems. O_EXCL
  // makes the open fail if the name is already taken, rather than write into someone else's file.
  const std::string temporary = TemporaryName(name);
  int descriptor =
      ::openat(descriptor_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
               static_cast<mode_t>(mode));
  if (descriptor < 0) {
    log::Warning("Cannot write {}: {}", (path_ / temporary).string(), std::strerror(errno));
    return false;
  }
  // The sync comes before the rename; the other way round, a power cut could leave the new name on
  // contents that never reached the disk.
  bool written = WriteAll(descriptor, contents) && ::fsync(descriptor) == 0;
  // Kept now, since the close below may overwrite errno.
  int error = errno;
  // The close stands first in the condition so that it runs even when the write has failed.
  written = ::close(descriptor) == 0 && written;
  // A rename replaces whatever now stands at the name, a link too, and never follows it.
  if (!written ||
      ::renameat(descriptor_, temporary.c_str(), descriptor_, std::string(name).c_str()) != 0) {
    // With the contents written, it was the rename that failed, and errno is its own.
    if (written) error = errno;
    log::Warning("Cannot write {}: {}", file.string(), std::strerror(error));
    ::unlinkat(descriptor_, temporary.c_str(), 0);
    return false;
  }
  ::fsync(descriptor_);  // so that the rename itself survives a power cut
  PersistWrittenFiles();
  return true;
}

bool FolderHandle::RemoveFile(std::string_view name) const {
  // A file that is already gone counts as removed.
  if (::unlinkat(descriptor_, std::string(name).c_str(), 0) == 0 || errno == ENOENT) return true;
  log::Warning("Cannot remove {}: {}", (path_ / std::string(name)).string(), std::strerror(errno));
  return false;
}

bool FolderHandle::RemoveTree(std::string_view name) const {
  std::optional<FolderHandle> folder = Child(name, false);
  // No handle means either that nothing stands there, which is success, or that a link, a file or
  // an unopenable folder does, which is left in place and gives false.
  if (!folder) return !KindOf(name).has_value();
  bool removed = true;
  // List returns a finished copy, so removing entries does not disturb a listing still under way.
  for (const Entry& entry : folder->List()) {
    // The removal stands left of the &&, so one failure is remembered but the remaining entries
    // are still tried.
    removed = (entry.kind == Kind::kFolder ? folder->RemoveTree(entry.name)
                                           : folder->RemoveFile(entry.name)) &&
              removed;
  }
  // Works on an empty folder alone, so an entry that could not be removed above makes this step
  // fail too.
  if (::unlinkat(descriptor_, std::string(name).c_str(), AT_REMOVEDIR) != 0) {
    log::Warning("Cannot remove {}: {}", folder->path().string(), std::strerror(errno));
    return false;
  }
  return removed;
}

void FolderHandle::RemoveStaleTemporaries(std::chrono::seconds min_age) const {
  const auto now = std::chrono::system_clock::now();
  for (const Entry& entry : List()) {
    // Folders and links are passed over even when their names carry the mark.
    if (entry.kind != Kind::kFile || !IsTemporaryFileName(entry.name)) continue;
    struct stat status {};
    if (::fstatat(descriptor_, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    auto modified = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
    // With a `min_age` of 3600 s, a file changed 10 s ago stays. So does one dated in the future,
    // whose age is negative.
    if (now - modified < min_age) continue;
    if (RemoveFile(entry.name))
      log::Info("Removed {}, left by a write that did not finish", (path_ / entry.name).string());
  }
}

}  // namespace engine
