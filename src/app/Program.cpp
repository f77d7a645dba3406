#include "app/Program.h"

#include <chrono>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/RunReport.h"
#include "content/Game.h"
#include "game/core/RunJournal.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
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
  if (auto* graphics = runtime_->FindSystem<engine::Graphics>())
    graphics->pictures().SetRasterCacheFolder(engine::DefaultCacheDirectory() / "pictures");
  if (!options_.summary.empty()) runtime_->AddSystem<RunJournal>(*runtime_);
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

int Program::Run() {
  engine::log::Info("Gatehold {} starting{} with seed {}", GATEHOLD_VERSION,
                    options_.headless ? " headless" : "", options_.seed);
  content::InstallGame(*runtime_, {.start_scene = options_.scene, .autoplay = options_.autoplay});
  auto start = std::chrono::steady_clock::now();
  RunFrames();
  wall_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Finish();
  return 0;
}

void Program::RunFrames() {
  using Clock = std::chrono::steady_clock;
  double limit = options_.seconds.value_or(0.0);
  double elapsed = 0.0;
  Clock::time_point last = Clock::now();
  int results_frames = 0;
  auto done = [&] {
    if (options_.headless) {
      engine::SceneObject* results = runtime_->Find("AfterDeathMenu");
      results_frames = results ? results_frames + 1 : 0;
      if (results_frames > kFramesOfResults) return true;
    }
    return runtime_->quit_requested() || (window_ && window_->quit_requested()) ||
           (limit > 0.0 && elapsed + 1e-9 >= limit);
  };
  while (!done()) {
    double frame_seconds = kHeadlessFrameSeconds;
    if (!options_.headless) {
      Clock::time_point now = Clock::now();
      frame_seconds = std::chrono::duration<double>(now - last).count();
      last = now;
      if (window_ && window_->minimized()) {
        // Nothing to draw: give the processor back until the window is restored.
        window_->PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
    }
    // Headless, nobody sees a frame: only the last one is drawn, for the screenshot.
    if (options_.headless) {
      runtime_->Update(frame_seconds);
    } else {
      runtime_->Frame(frame_seconds);
    }
    elapsed += std::min(frame_seconds, engine::Clock::kMaxFrameSeconds);
    if (runtime_->frame_count() == 1) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
      engine::log::Info("First frame after {:.1f} ms", ms);
    }
  }
}

void Program::Finish() {
  if (window_ && !options_.screenshot.empty()) {
    if (options_.headless) runtime_->Draw();
    if (window_->SaveScreenshot(options_.screenshot))
      engine::log::Info("Saved the last frame to {}", options_.screenshot);
  }
  if (!options_.summary.empty()) {
    WriteRunReport(*runtime_, options_.seed, wall_seconds_, options_.summary);
  }
  engine::log::Info("Gatehold stopping after {} frames", runtime_->frame_count());
}

}  // namespace gatehold::app
