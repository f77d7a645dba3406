#include "app/Program.h"

#include <chrono>

#include "content/Game.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SqlitePreferenceStore.h"

namespace gatehold::app {

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

uint64_t SeedFrom(const ProgramOptions& options) {
  if (options.seed != 0) return options.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Program::Program(ProgramOptions options) : options_(std::move(options)) {
  engine::RuntimeOptions runtime_options;
  runtime_options.seed = SeedFrom(options_);
  runtime_ = std::make_unique<engine::Runtime>(runtime_options);
  std::filesystem::path data_dir = options_.data_dir.empty()
                                       ? engine::DefaultDataDirectory()
                                       : std::filesystem::path(options_.data_dir);
  runtime_->SetPreferences(engine::SqlitePreferenceStore::Open(engine::PreferenceFile(data_dir)));
}

Program::~Program() = default;

int Program::Run() {
  engine::log::Info("Gatehold {} starting{}", GATEHOLD_VERSION,
                    options_.headless ? " headless" : "");
  content::InstallGame(*runtime_, {.start_scene = options_.scene});
  if (options_.headless) {
    RunHeadless();
  } else {
    RunWindowed();
  }
  Finish();
  return 0;
}

void Program::RunHeadless() {
  double limit = options_.seconds.value_or(0.0);
  double elapsed = 0.0;
  while (!runtime_->quit_requested() && (limit <= 0.0 || elapsed + 1e-9 < limit)) {
    runtime_->Frame(kHeadlessFrameSeconds);
    elapsed += kHeadlessFrameSeconds;
  }
}

void Program::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  double limit = options_.seconds.value_or(0.0);
  double elapsed = 0.0;
  Clock::time_point last = Clock::now();
  while (!runtime_->quit_requested() && (limit <= 0.0 || elapsed < limit)) {
    Clock::time_point now = Clock::now();
    double frame_seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    runtime_->Frame(frame_seconds);
    elapsed += std::min(frame_seconds, engine::Clock::kMaxFrameSeconds);
  }
}

void Program::Finish() {
  engine::log::Info("Gatehold stopping after {} frames", runtime_->frame_count());
}

}  // namespace gatehold::app
