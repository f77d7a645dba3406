#pragma once

#include <chrono>
#include <memory>

#include "app/ProgramOptions.h"

namespace engine {
class Runtime;
class Window;
}  // namespace engine

namespace gatehold::app {

// One run of the game: the window, the runtime with its services, the game's content, and its
// frames, in a window or headless.
class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();

  // The run in three steps, for a frame loop to drive (app/FrameLoop.h): the game installed,
  // then one frame per step until a step returns false without running one, then the reports.
  void Start();
  bool Step();
  void Finish();

 private:
  void OpenWindow();
  bool Done();

  ProgramOptions options_;
  double wall_seconds_ = 0.0;
  double elapsed_ = 0.0;  // unscaled frame time run so far, capped per frame as the clock caps it
  int results_frames_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_frame_;
  std::unique_ptr<engine::Window> window_;  // outlives the runtime's drawing
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gatehold::app
