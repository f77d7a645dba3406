#include "app/Program.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/BattleJournal.h"
#include "app/GameFrame.h"
#include "app/GameServicesSetup.h"
#include "app/InputRecorder.h"
#include "app/InputReplayer.h"
#include "app/MenuBot.h"
#include "app/OptionChecks.h"
#include "app/RecordLog.h"
#include "app/RunReport.h"
#include "content/Game.h"
#include "game/core/GameOptions.h"
#include "game/core/RunJournal.h"
#include "platform/DataDirectory.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StateHash.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundDevice.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"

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
  std::optional<Recording> replay;
  if (!options_.replay.empty()) {
    replay = ReadRecording(options_.replay);
    if (!replay) {
      exit_status_ = kExitUsage;
      return;
    }
    ApplyRecordedOptions(replay->header, options_);
    // Folders of its own: a replay reads, writes and locks nothing of the player's.
    scratch_ = engine::ScratchDirectory::Make("replay");
    if (!scratch_) {
      exit_status_ = kExitOutputFailed;
      return;
    }
    options_.data_dir = (scratch_->path() / "data").string();
    options_.cloud_dir = (scratch_->path() / "game-services").string();
    options_.services.clear();  // nor does it speak to a server
  }
  if (options_.seed == 0) options_.seed = SeedFrom(options_);
  if (!replay) {
    instance_lock_ = engine::InstanceLock::Acquire(DataFolder());
    if (!instance_lock_) {
      exit_status_ = kExitRefused;
      return;
    }
    LookForUnfinishedBattle();
  }
  OpenWindow();
  OpenSoundDevice();
  BuildRuntime(std::move(replay));
}

void Program::BuildRuntime(std::optional<Recording> replay) {
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = options_.seed});
  UsePreferences(replay ? &*replay : nullptr);
  // The player's full-screen option; the window opened before the record could be read.
  if (window_ && runtime_->preferences().GetInt(option_keys::kFullscreen) != 0)
    window_->SetFullscreen(true);
  engine::InstallServices(
      *runtime_, window_.get(),
      sound_device_ ? engine::AudioOutput::kDevice : engine::AudioOutput::kSilent, sound_device_);
  runtime_->AddSystem<engine::LocalGameServices>(
      *runtime_, GameServicesOptions(options_, DataFolder()),
      GameServicesAccount(options_, DataFolder(), GameServer(options_, runtime_->preferences())));
  // Without a cache folder (in the browser, or with no home) there is no raster cache: not one
  // in the working folder, and not a second copy of the rasters in the browser's memory.
  std::filesystem::path cache = engine::DefaultCacheDirectory();
  auto* graphics = runtime_->FindSystem<engine::Graphics>();
  if (graphics && !cache.empty()) graphics->pictures().SetRasterCacheFolder(cache / "pictures");
  if (!options_.summary.empty() || options_.log_events) {
    auto& journal = runtime_->AddSystem<RunJournal>(*runtime_);
    if (options_.log_events) LogEachEvent(journal);
  }
  if (options_.autoplay) runtime_->AddSystem<AutoplayBot>(*runtime_);
  if (options_.autoplay) runtime_->AddSystem<MenuBot>(*runtime_);
  if (auto* ads = runtime_->FindSystem<engine::LocalAdvertising>()) {
    ads->set_availability(options_.ads == "unready" ? engine::AdAvailability::kUnready
                          : options_.ads == "fail"  ? engine::AdAvailability::kFail
                                                    : engine::AdAvailability::kReady);
  }
  AddRecordingSystems(std::move(replay));
}

std::filesystem::path Program::DataFolder() const {
  return options_.data_dir.empty() ? engine::DefaultDataDirectory()
                                   : std::filesystem::path(options_.data_dir);
}

void Program::UsePreferences(const Recording* replay) {
  // A replay starts from the recorded record and leaves the player's own untouched; a resumed
  // battle is re-simulated from the record its journal began with, and takes the player's own
  // once it has caught up.
  if (replay) {
    runtime_->SetPreferences(
        std::make_unique<engine::MemoryPreferenceStore>(replay->header.record));
  } else if (resume_.catching_up()) {
    runtime_->SetPreferences(
        std::make_unique<engine::MemoryPreferenceStore>(resume_.journal().recording.header.record));
  } else {
    runtime_->SetPreferences(resume_.TakePlayerRecord(DataFolder()));
  }
}

void Program::AddRecordingSystems(std::optional<Recording> replay) {
  auto* input = runtime_->FindSystem<engine::Input>();
  if (replay) runtime_->AddSystem<InputReplayer>(*runtime_, *input, std::move(*replay));
  std::vector<std::unique_ptr<RecordingOutput>> outputs;
  if (!options_.record.empty()) outputs.push_back(std::make_unique<RecordingFile>(options_.record));
  // Every game of the player's keeps a journal, but not while the question about the last
  // one's is open: that journal is still the one to resume.
  if (!replay && !resume_.asking()) {
    auto journal = std::make_unique<BattleJournal>(*runtime_, *input, JournalPath(DataFolder()),
                                                   resume_.catching_up());
    journal->set_deferred(resume_.catching_up());
    outputs.push_back(std::move(journal));
  }
  if (resume_.catching_up()) {
    runtime_->AddSystem<InputReplayer>(*runtime_, *input, resume_.journal().recording,
                                       /*catching_up=*/true);
  }
  if (outputs.empty()) return;
  RecordingHeader header{.seed = options_.seed,
                         .scene = options_.scene,
                         .width = options_.width,
                         .height = options_.height,
                         .device_scale = options_.device_scale,
                         .autoplay = options_.autoplay,
                         .record = runtime_->preferences().AllValues()};
  runtime_->AddSystem<InputRecorder>(*runtime_, *input, header, std::move(outputs));
}

Program::~Program() {
  runtime_.reset();
  sound_device_.reset();
  window_.reset();
}

void Program::OpenWindow() {
  engine::WindowOptions window_options;
  window_options.width = options_.width;
  window_options.height = options_.height;
  window_options.fullscreen = options_.fullscreen;
  window_options.vsync = options_.vsync;
  window_options.headless = options_.headless;
  window_options.device_scale = options_.device_scale;
  window_ = engine::Window::Open(window_options);
  if (!window_ && !options_.headless) {
    engine::log::Warning("No window could be opened; running headless instead");
    options_.headless = true;
    window_options.headless = true;
    window_ = engine::Window::Open(window_options);
  }
}

// The window's SDL subsystems are up before the device opens in the background and down after it
// closes. Headless runs make no sound. The browser has no background: there the device opens
// in the frame after the first, which would otherwise wait a tenth of a second for it, and
// nothing can be heard before a touch anyway.
void Program::OpenSoundDevice() {
#ifdef __EMSCRIPTEN__
  constexpr auto kStart = engine::SoundDevice::Start::kLater;
#else
  constexpr auto kStart = engine::SoundDevice::Start::kNow;
#endif
  if (!options_.headless)
    sound_device_ = std::make_shared<engine::SoundDevice>(engine::SoundDevice::OpenDefault, kStart);
}

bool Program::Start() {
  if (!runtime_) return false;
  engine::log::Info("Gatehold {} starting{} with seed {}", GATEHOLD_VERSION,
                    options_.headless ? " headless" : "", options_.seed);
  if (options_.log_events) LogPlayerRecord(runtime_->preferences());
  InstallContent();
  started_ = std::chrono::steady_clock::now();
  last_frame_ = started_;
  return true;
}

void Program::InstallContent() {
  content::GameSettings settings;
  settings.start_scene = options_.scene;
  settings.autoplay = options_.autoplay;
  settings.speed = options_.speed;
  if (resume_.asking()) settings.resume_question = [this](bool yes) { resume_.Answer(yes); };
  content::InstallGame(*runtime_, settings);
  if (resume_.catching_up()) CatchUp();
}

void Program::LookForUnfinishedBattle() {
  resume_.LookFor(DataFolder(), options_);
}

// The answer came in the last frame: the game starts anew, with the battle or without it.
void Program::SettleAnswer() {
  runtime_.reset();
  resume_.Settle(DataFolder(), options_);
  results_screen_ = WatchedObject{"AfterDeathMenu"};
  BuildRuntime(std::nullopt);
  InstallContent();
}

void Program::CatchUp() {
  auto* replayer = runtime_->FindSystem<InputReplayer>();
  const unsigned long long target = resume_.journal().recording.frames.size();
  auto go_on = [&] { return runtime_->frame_count() < target; };
  while (go_on()) {
    const double seconds = replayer->NextFrameSeconds();
    const double counted = std::min(seconds, engine::Clock::kMaxFrameSeconds);
    RunGameFrame(*runtime_, seconds, /*draw=*/false, [&] {
      elapsed_ += counted;
      return go_on();
    });
    elapsed_ += counted;
  }
  const uint64_t hash = engine::HashOf(*runtime_);
  if (runtime_->frame_count() != target || replayer->first_difference()) {
    runtime_.reset();
    resume_.Refuse(
        DataFolder(),
        fmt::format("its battle played again did not reach its state hash at frame {}", target),
        options_);
    BuildRuntime(std::nullopt);
    InstallContent();
    return;
  }
  replayer->Stop();
  FollowTheWindow();
  runtime_->SetPreferences(resume_.TakePlayerRecord(DataFolder()));
  auto* recorder = runtime_->FindSystem<InputRecorder>();
  if (auto* journal = recorder ? recorder->FindOutput<BattleJournal>() : nullptr) journal->Commit();
  // Shown paused, as after leaving the game; the bot plays straight on.
  if (!options_.autoplay) runtime_->FindSystem<engine::Input>()->InjectFocusLost();
  resume_.Resumed();
  engine::log::Info("Resumed the unfinished battle at frame {} with state hash {}", target,
                    engine::HashText(hash));
}

// The battle was played again on the screen it was recorded on; from here it is played on the
// window as it is now (a phone turned since, a page of another size): a change of the screen
// like any other, which the journal notes.
void Program::FollowTheWindow() {
  if (!window_ || window_->empty()) return;
  auto* input = runtime_->FindSystem<engine::Input>();
  if (input->screen_width() == window_->pixel_width() &&
      input->screen_height() == window_->pixel_height() &&
      input->window_width() == window_->window_width() &&
      input->window_height() == window_->window_height())
    return;
  input->SetScreenSize(window_->pixel_width(), window_->pixel_height(), window_->window_width(),
                       window_->window_height());
}

bool Program::Done() {
  // Headless runs end after one battle, or after `--runs` battles; a window plays on unless
  // `--runs` is given.
  int battles_wanted = options_.runs > 0 ? options_.runs : options_.headless ? 1 : 0;
  engine::SceneObject* results = results_screen_.Active(*runtime_);
  results_frames_ = results ? results_frames_ + 1 : 0;
  if (results_frames_ == 1) ++battles_;
  if (battles_wanted > 0 && battles_ >= battles_wanted && results_frames_ > kFramesOfResults)
    return true;
  return runtime_->quit_requested() || (window_ && window_->quit_requested()) || TimeLimitReached();
}

bool Program::TimeLimitReached() const {
  double limit = options_.seconds.value_or(0.0);
  return limit > 0.0 && elapsed_ + 1e-9 >= limit;
}

bool Program::Step() {
  using Clock = std::chrono::steady_clock;
  if (first_frame_logged_ && sound_device_) sound_device_->Begin();
  if (resume_.answered()) SettleAnswer();
  if (Done()) return false;
  auto* replayer = runtime_->FindSystem<InputReplayer>();
  if (replayer && !replayer->active()) replayer = nullptr;
  double frame_seconds = replayer ? replayer->NextFrameSeconds() : kHeadlessFrameSeconds;
  if (!options_.headless && !replayer) {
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
  // Headless, nobody sees a frame: only the last one is drawn, for the screenshot. At 2x or 3x
  // the frame holds two or three updates, and the run's time counts each of them.
  const double counted = std::min(frame_seconds, engine::Clock::kMaxFrameSeconds);
  RunGameFrame(*runtime_, frame_seconds, !options_.headless, [this, counted] {
    elapsed_ += counted;
    return !Done();
  });
  elapsed_ += counted;
  if (!first_frame_logged_ && FirstFrameShown()) {
    first_frame_logged_ = true;
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - created_).count();
    engine::log::Info("First frame after {:.1f} ms", ms);
  }
  return true;
}

int Program::frame_rate_limit() const {
  if (options_.headless || !options_.replay.empty() || !runtime_) return 0;
  return GameOptions::BatterySaver(runtime_->preferences()) ? GameOptions::kBatterySaverFrameRate
                                                            : 0;
}

// Headless, the first frame is the first update; in a window, the first one drawn.
bool Program::FirstFrameShown() const {
  if (options_.headless) return runtime_->frame_count() >= 1;
  const auto* graphics = runtime_->FindSystem<engine::Graphics>();
  return graphics && graphics->frames_drawn() >= 1;
}

int Program::Finish() {
  wall_seconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (window_ && !options_.screenshot.empty()) {
    if (options_.headless) runtime_->Draw();
    if (window_->SaveScreenshot(options_.screenshot)) {
      engine::log::Info("Saved the last frame to {}", options_.screenshot);
    } else {
      exit_status_ = kExitOutputFailed;
    }
  }
  if (!options_.summary.empty() &&
      !WriteRunReport(*runtime_, options_.seed, wall_seconds_, options_.summary))
    exit_status_ = kExitOutputFailed;
  if (auto* recorder = runtime_->FindSystem<InputRecorder>(); recorder && !recorder->Finish())
    exit_status_ = kExitOutputFailed;
  if (auto* replayer = runtime_->FindSystem<InputReplayer>();
      replayer && replayer->active() && !replayer->Matched(TimeLimitReached()))
    exit_status_ = kExitReplayDiffers;
  engine::log::Info("Gatehold stopping after {} frames", runtime_->frame_count());
  finished_ = true;
  return exit_status_;
}

bool Program::PrepareToLeaveWithoutTeardown() {
  if (!finished_ || !options_.headless || !runtime_) return false;
  // The record's file closed, its write-ahead log folded in, as at any other end.
  runtime_->SetPreferences(std::make_unique<engine::MemoryPreferenceStore>());
  return true;
}

}  // namespace gatehold::app
