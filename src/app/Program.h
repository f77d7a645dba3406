#pragma once

#include <memory>

#include "app/ProgramOptions.h"

namespace engine {
class Runtime;
}

namespace gatehold::app {

// One run of the game: the runtime with its services, the game's content, and the frame loop,
// in a window or headless.
class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();

  int Run();

 private:
  void RunHeadless();
  void RunWindowed();
  void Finish();

  ProgramOptions options_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gatehold::app
