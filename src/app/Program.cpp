#include "app/Program.h"

#include <chrono>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/RecordLog.h"
#include "app/RunReport.h"
#include "content/Game.h"
#include "game/core/RunJournal.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"

namespace gatehold::app {

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A headless run ends this many frames after the results screen shows, so that its last
// picture has the results filled in.
constexpr int kFramesOfResults = 30;

uint64_t SeedFrom(const ProgramOptions& options) {
  if (options.seed != 0) return options.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Program::Program(ProgramOptions options) : options_(std::move(options)) {
  if (options_.seed == 0) options_.seed = SeedFrom(options_);
  OpenWindow();
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = options_.seed});
  std::filesystem::path data_dir = options_.data_dir.empty()
                                       ? engine::DefaultDataDirectory()
                                       : std::filesystem::path(options_.data_dir);
  runtime_->SetPreferences(engine::SqlitePreferenceStore::Open(engine::PreferenceFile(data_dir)));
  engine::InstallServices(
      *runtime_, window_.get(),
      options_.headless ? engine::AudioOutput::kSilent : engine::AudioOutput::kDevice);
  if (!options_.summary.empty() || options_.log_events)
    runtime_->AddSystem<RunJournal>(*runtime_).log_events = options_.log_events;
  if (options_.autoplay) runtime_->AddSystem<AutoplayBot>(*runtime_);
}

Program::~Program() {
  runtime_.reset();
  window_.reset();
}

void Program::OpenWindow() {
  engine::WindowOptions window_options;
  window_options.width = options_.width;
  window_options.height = options_.height;
  window_options.fullscreen = options_.fullscreen;
  window_options.vsync = options_.vsync;
  window_options.headless = options_.headless;
  window_ = engine::Window::Open(window_options);
  if (!window_ && !options_.headless) {
    engine::log::Warning("No window could be opened; running headless instead");
    options_.headless = true;
    window_options.headless = true;
    window_ = engine::Window::Open(window_options);
  }
}

void Program::Start() {
  engine::log::Info("Gatehold {} starting{} with seed {}", GATEHOLD_VERSION,
                    options_.headless ? " headless" : "", options_.seed);
  if (options_.log_events) LogPlayerRecord(runtime_->preferences());
  content::InstallGame(*runtime_, {.start_scene = options_.scene, .autoplay = options_.autoplay});
  started_ = std::chrono::steady_clock::now();
  last_frame_ = started_;
}

bool Program::Done() {
  if (options_.headless) {
    engine::SceneObject* results = runtime_->Find("AfterDeathMenu");
    results_frames_ = results ? results_frames_ + 1 : 0;
    if (results_frames_ > kFramesOfResults) return true;
  }
  double limit = options_.seconds.value_or(0.0);
  return runtime_->quit_requested() || (window_ && window_->quit_requested()) ||
         (limit > 0.0 && elapsed_ + 1e-9 >= limit);
}

bool Program::Step() {
  using Clock = std::chrono::steady_clock;
  if (Done()) return false;
  double frame_seconds = kHeadlessFrameSeconds;
  if (!options_.headless) {
    Clock::time_point now = Clock::now();
    frame_seconds = std::chrono::duration<double>(now - last_frame_).count();
    last_frame_ = now;
    if (window_ && window_->minimized()) {
      // Nothing to draw: give the processor back until the window is restored.
      window_->PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return true;
    }
  }
  runtime_->Frame(frame_seconds);
  elapsed_ += std::min(frame_seconds, engine::Clock::kMaxFrameSeconds);
  return true;
}

void Program::Finish() {
  wall_seconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (window_ && !options_.screenshot.empty()) {
    if (window_->SaveScreenshot(options_.screenshot))
      engine::log::Info("Saved the last frame to {}", options_.screenshot);
  }
  if (!options_.summary.empty()) {
    WriteRunReport(*runtime_, options_.seed, wall_seconds_, options_.summary);
  }
  engine::log::Info("Gatehold stopping after {} frames", runtime_->frame_count());
}

}  // namespace gatehold::app
