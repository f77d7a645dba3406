#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/DataDirectory.h"
#include "platform/Log.h"

namespace engine {

namespace {

std::unique_ptr<InstanceLock> Refuse(const std::filesystem::path& folder, const std::string& why) {
  // Unguarded, a second game on the folder could write over this one's progress: not starting is
  // the only safe answer.
  log::Error("Cannot lock the data folder {} ({}); not starting", folder.string(), why);
  return nullptr;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder))
    return Refuse(folder, error ? error.message() : "it is not a folder");
  std::filesystem::path file = folder / kInstanceLockFileName;
  // Non-blocking and never following a link: whatever sits at the path cannot hang us.
  int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (descriptor < 0) return Refuse(folder, file.string() + ": " + std::strerror(errno));
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return Refuse(folder, file.string() + " is not a regular file");
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    int reason = errno;
    close(descriptor);
    if (reason == EWOULDBLOCK) {
      log::Error("Another Gatehold is running on the data folder {}; close it first",
                 folder.string());
      return nullptr;
    }
    return Refuse(folder, std::strerror(reason));
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
}

InstanceLock::~InstanceLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace engine
