#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/ProgramOptions.h"
#include "app/Recording.h"

namespace engine {
class InstanceLock;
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

  // The exit status: 0, or one of the kExit statuses of ProgramOptions.h.
  int Run();

 private:
  void OpenWindow();
  std::filesystem::path DataFolder() const;
  void UsePreferences(const Recording* replay);
  void AddRecordingSystems(std::optional<Recording> replay);
  // One frame of the run; false, without running a frame, once the run is over.
  bool Step();
  bool Done();
  void Finish();

  ProgramOptions options_;
  std::unique_ptr<engine::InstanceLock> instance_lock_;  // held for the program's life
  int exit_status_ = 0;
  double wall_seconds_ = 0.0;
  double elapsed_ = 0.0;  // unscaled frame time run so far, capped per frame as the clock caps it
  int results_frames_ = 0;
  int battles_ = 0;
  std::chrono::steady_clock::time_point last_frame_;
  std::unique_ptr<engine::Window> window_;  // outlives the runtime's drawing
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gatehold::app
