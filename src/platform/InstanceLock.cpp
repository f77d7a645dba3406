#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/Log.h"

namespace engine {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::path file = folder / "gatehold.lock";
  // Non-blocking and never following a link: whatever sits at the path cannot hang us.
  int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (descriptor < 0) {
    log::Warning("Cannot make the lock file {} ({}); not guarding against a second instance",
                 file.string(), std::strerror(errno));
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    int reason = errno;
    close(descriptor);
    if (reason == EWOULDBLOCK) {
      log::Error("Another Gatehold is running on the data folder {}; close it first",
                 folder.string());
      return nullptr;
    }
    log::Warning("Cannot lock {} ({}); not guarding against a second instance", file.string(),
                 std::strerror(reason));
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
}

InstanceLock::~InstanceLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace engine
