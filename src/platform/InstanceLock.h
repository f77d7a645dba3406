#pragma once

#include <filesystem>
#include <memory>

namespace engine {

// A lock on a data folder, held for as long as the object lives (for the program, its whole
// life): a second instance of the game on the same folder would serve the values it read at its
// own launch and write them over the first one's progress, so it is refused instead.
//
// The lock is an advisory lock on a file in the folder; the system drops it when the process
// ends in any way, so a killed game never leaves the folder locked.
class InstanceLock {
 public:
  // nullptr, with an error line in the log, when another process holds the folder or when it
  // cannot be locked for any other reason (it is a file, its lock file is a folder or a link, it
  // is read-only, ...): a game left unguarded could lose the player's progress to a second one.
  static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& folder);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

}  // namespace engine
