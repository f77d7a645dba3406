#pragma once

#include <functional>

namespace engine {

// Class-wide values of the game return to their launch value whenever a runtime starts, so a
// new runtime (in a test, say) is a fresh launch of the program. Register one per value with
// static storage next to the value:
//   static inline engine::LaunchReset reset_multiplicator{[] { Multiplicator = 1; }};
class LaunchReset {
 public:
  explicit LaunchReset(std::function<void()> reset);
  LaunchReset(const LaunchReset&) = delete;
  LaunchReset& operator=(const LaunchReset&) = delete;

  static void RunAll();
};

}  // namespace engine
