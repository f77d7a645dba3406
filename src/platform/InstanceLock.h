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
  // nullptr, with an error line in the log, when another process holds the folder. A folder in
  // which no lock file can be made (read-only, say) is not locked, with a warning: the store
  // there cannot write anyway.
  static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& folder);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

}  // namespace engine
