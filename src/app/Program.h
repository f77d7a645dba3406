#pragma once

#include <chrono>
#include <memory>

#include "app/ProgramOptions.h"

namespace engine {
class Runtime;
class Window;
}  // namespace engine

namespace gatehold::app {

// One run of the game: the window, the runtime with its services, the game's content, and the
// frame loop, in a window or headless.
class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();

  int Run();

 private:
  void OpenWindow();
  void RunFrames();
  void Finish();

  ProgramOptions options_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  double wall_seconds_ = 0.0;
  std::unique_ptr<engine::Window> window_;  // outlives the runtime's drawing
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gatehold::app
