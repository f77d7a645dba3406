#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/Log.h"
#include "platform/PersistentStorage.h"

namespace engine {

namespace {

std::string TemporaryName(const std::filesystem::path& file) {
  std::random_device source;
  return file.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
         std::to_string(source());
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  std::filesystem::path folder = file.parent_path();
  std::filesystem::path temporary = folder / TemporaryName(file);
  int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    log::Warning("Cannot write {}: {}", temporary.string(), std::strerror(errno));
    return false;
  }
  bool written = WriteAll(descriptor, contents) && ::fsync(descriptor) == 0;
  int error = errno;
  written = ::close(descriptor) == 0 && written;
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    if (written) error = errno;
    log::Warning("Cannot write {}: {}", file.string(), std::strerror(error));
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  PersistWrittenFiles();
  return true;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t max_bytes) {
  std::error_code error;
  // A symbolic link is followed only to a regular file; folders, devices and pipes are refused.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::string contents;
  char buffer[16384];
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    contents.append(buffer, static_cast<std::size_t>(stream.gcount()));
    if (contents.size() > max_bytes) return std::nullopt;
  }
  return contents;
}

}  // namespace engine
