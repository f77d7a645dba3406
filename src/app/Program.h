#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/BattleResume.h"
#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "app/WatchedObject.h"

namespace engine {
class InstanceLock;
class ScratchDirectory;
class Runtime;
class SoundDevice;
class Window;
}  // namespace engine

namespace gatehold::app {

// One run of the game: the window, the runtime with its services, the game's content, and the
// frame loop, in a window or headless.
class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();

  // The run in three steps, for a frame loop to drive (app/FrameLoop.h). Start installs the
  // game, or returns false when the program cannot run (exit_status says why); then each Step
  // runs one frame until one returns false without running any; Finish writes the reports and
  // returns the exit status: 0, or one of the kExit statuses of ProgramOptions.h.
  bool Start();
  bool Step();
  int Finish();
  int exit_status() const { return exit_status_; }
  // The frames a second the player's options allow the loop, or 0 for every display refresh;
  // always 0 headless and in replays, whose frames keep their own times.
  int frame_rate_limit() const;
  // Whether the first frame has been shown (the first update, headless): the start is over.
  bool first_frame_shown() const { return first_frame_logged_; }
  // After Finish, readies the process to end without tearing the program down and says whether
  // it may: headless there is no display mode or device to give back, and the player's record
  // is closed here as the teardown would close it. Nothing of the program runs after it.
  bool PrepareToLeaveWithoutTeardown();

 private:
  void OpenWindow();
  void OpenSoundDevice();
  std::filesystem::path DataFolder() const;
  void BuildRuntime(std::optional<Recording> replay);
  void UsePreferences(const Recording* replay);
  void AddRecordingSystems(std::optional<Recording> replay);
  void InstallContent();
  // An unfinished battle of the last game: found before the window opens, asked about,
  // re-simulated undrawn up to its journal's last durable frame, or banked.
  void LookForUnfinishedBattle();
  void SettleAnswer();
  void CatchUp();
  void FollowTheWindow();
  bool Done();
  bool TimeLimitReached() const;
  bool FirstFrameShown() const;

  ProgramOptions options_;
  BattleResume resume_;
  std::unique_ptr<engine::InstanceLock> instance_lock_;  // held for the program's life
  std::unique_ptr<engine::ScratchDirectory> scratch_;    // a replay's data and cloud folders
  int exit_status_ = 0;
  // From the program's making to its first frame, for the start-up line.
  std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
  double wall_seconds_ = 0.0;
  double elapsed_ = 0.0;  // unscaled frame time run so far, capped per frame as the clock caps it
  bool first_frame_logged_ = false;
  bool finished_ = false;
  WatchedObject results_screen_{"AfterDeathMenu"};
  int results_frames_ = 0;
  int battles_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_frame_;
  std::unique_ptr<engine::Window> window_;  // outlives the runtime's drawing
  // Opened once beside a window and kept across the runtimes built one after another.
  std::shared_ptr<engine::SoundDevice> sound_device_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gatehold::app
