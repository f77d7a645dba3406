// Start to first frame: the game's program against a bare SDL2 program (bench/reference, a
// program of its own that links SDL2 alone) that opens the same kind of window (or off-screen
// surface), clears it and shows one frame. Each is started as a process
// of its own, and the time runs from the start of the process until it says its first frame is
// shown; the median of several starts is given, and the ratio of the game's to the bare one's.
// Windowed only when a display is present (DISPLAY set; Xvfb will do).
//
// Then, windowed, the battle played by the bot for a while: the time of every frame after the
// battle's first (update and draw, the frame limiter off), as p50, p99 and the worst.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/Game.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "support/AllocationCounter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStarts = 7;
constexpr const char* kFirstFrameMarker = "First frame after";

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Milliseconds from starting `argv` until it prints the first-frame line; < 0 when it never does.
double TimeToFirstFrame(std::vector<std::string> arguments) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  Clock::time_point start = Clock::now();
  int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  double ms = -1.0;
  if (spawned == 0) {
    std::string seen;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
      if (ms < 0.0) {
        seen.append(buffer, static_cast<size_t>(got));
        if (seen.find(kFirstFrameMarker) != std::string::npos)
          ms = Milliseconds(Clock::now() - start);
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  close(pipe_ends[0]);
  return ms;
}

struct Starts {
  double game = 0.0;
  double bare = 0.0;
};

// What a start finds in the cache folder (XDG_CACHE_HOME): the game's rasters there, and the GL
// driver's compiled shaders (Mesa keeps them there too).
enum class Cache {
  kKept,           // both, from an earlier start
  kEmptyPictures,  // the driver's shaders but none of the game's rasters
  kEmpty,          // nothing: the first start ever on the machine
};

// Each start gets a data folder of its own: one left behind would hold the last start's
// unfinished battle, and the next would open on the question whether to resume it.
Starts CompareStarts(const std::filesystem::path& scratch, bool headless, Cache cache) {
  namespace fs = std::filesystem;
  std::vector<double> game;
  std::vector<double> bare;
  std::error_code ignored;
  fs::path cache_dir = scratch / "cache";
  fs::remove_all(cache_dir, ignored);
  setenv("XDG_CACHE_HOME", cache_dir.c_str(), 1);
  // The first start is not counted: it fills the cache, and has the system read both programs'
  // libraries.
  for (int i = -1; i < kStarts; ++i) {
    fs::path data_dir = scratch / "data";
    fs::remove_all(data_dir, ignored);
    if (cache == Cache::kEmpty) fs::remove_all(cache_dir, ignored);
    if (cache == Cache::kEmptyPictures) fs::remove_all(cache_dir / "gatehold", ignored);
    std::vector<std::string> game_args = {
        GATEHOLD_PROGRAM, "--scene", "1",          "--seconds",      "0.5",
        "--seed",         "1",       "--data-dir", data_dir.string()};
    if (headless) game_args.push_back("--headless");
    std::vector<std::string> bare_args = {GATEHOLD_BARE_PROGRAM};
    if (headless) bare_args.push_back("--headless");
    // The bare program first, so that it never finds what the game's start just left in an
    // emptied cache; interleaved, so that a busy moment of the machine weighs on both.
    double bare_ms = TimeToFirstFrame(bare_args);
    double game_ms = TimeToFirstFrame(game_args);
    if (i < 0) continue;
    game.push_back(game_ms);
    bare.push_back(bare_ms);
  }
  return {Median(game), Median(bare)};
}

void PrintStarts(const char* what, const Starts& starts) {
  std::printf(
      "start to first frame, %s: gatehold %.1f ms, bare SDL2 %.1f ms, ratio %.2f (median of %d)\n",
      what, starts.game, starts.bare, starts.game / starts.bare, kStarts);
}

// The bot plays the battle in a window for `seconds` of real time; every frame is timed, and
// the allocations of its steady frames (after the first five seconds of battle, without pool
// growth and without a picture to rasterise, work a frame waits for) are counted. False when a
// steady frame allocated.
bool WindowedBattle(double seconds) {
  engine::WindowOptions options;
  options.vsync = false;
  options.target_fps = 0;  // the frame's own time, not the limiter's
  auto window = engine::Window::Open(options);
  if (!window) {
    std::printf("windowed battle: no window\n");
    return true;
  }
  auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 1});
  runtime->SetPreferences(std::make_unique<engine::MemoryPreferenceStore>(
      std::initializer_list<engine::MemoryPreferenceStore::Entry>{{"Tutorial", "was_showed"},
                                                                  {"Sound_State", "ON"}}));
  engine::InstallServices(*runtime, window.get(), engine::AudioOutput::kDevice);
  runtime->AddSystem<gatehold::app::AutoplayBot>(*runtime);
  gatehold::content::InstallGame(*runtime, {.start_scene = 1, .autoplay = true});
  engine::Graphics* graphics = runtime->FindSystem<engine::Graphics>();
  auto rasterisations = [&] { return graphics ? graphics->pictures().rasterisations() : 0ull; };
  std::vector<double> battle_ms;
  double first_battle_ms = -1.0;
  constexpr size_t kSettlingFrames = 300;
  long long steady_allocations = 0;
  long long steady_frames = 0;
  Clock::time_point begin = Clock::now();
  Clock::time_point last = begin;
  while (Milliseconds(Clock::now() - begin) < seconds * 1000.0 && !runtime->quit_requested()) {
    Clock::time_point start = Clock::now();
    double frame_seconds = std::chrono::duration<double>(start - last).count();
    last = start;
    size_t objects = runtime->object_count();
    unsigned long long rasters = rasterisations();
    bool settled = runtime->current_scene() == 1 && battle_ms.size() >= kSettlingFrames;
    engine_bench::TraceAllocations(settled);
    long long before = engine_bench::AllocationCount();
    runtime->Frame(frame_seconds);
    long long made = engine_bench::AllocationCount() - before;
    engine_bench::TraceAllocations(false);
    double ms = Milliseconds(Clock::now() - start);
    if (runtime->current_scene() != 1) continue;
    bool grew = runtime->object_count() != objects;
    bool rasterised = rasterisations() != rasters;
    if (settled && !grew && !rasterised) {
      steady_allocations += made;
      ++steady_frames;
    }
    if (settled && made > 0)
      engine_bench::EndTracedFrame(grew         ? "grew a pool"
                                   : rasterised ? "rasterised a picture"
                                                : "steady");
    if (first_battle_ms < 0.0) {
      first_battle_ms = ms;
    } else {
      battle_ms.push_back(ms);
    }
  }
  size_t over = static_cast<size_t>(
      std::count_if(battle_ms.begin(), battle_ms.end(), [](double ms) { return ms > 33.0; }));
  std::printf(
      "windowed battle (%s, %.0f s, %zu frames): first battle frame %.1f ms; after it p50 %.2f "
      "ms, p99 %.2f ms, worst %.2f ms; %zu frames over 33 ms\n",
      window->renderer_name().c_str(), seconds, battle_ms.size() + 1, first_battle_ms,
      Percentile(battle_ms, 0.5), Percentile(battle_ms, 0.99),
      battle_ms.empty() ? 0.0 : *std::max_element(battle_ms.begin(), battle_ms.end()), over);
  runtime.reset();
  window.reset();
  return engine_bench::ReportSteadyAllocations("windowed battle", steady_allocations,
                                               steady_frames);
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  std::string scratch = (fs::temp_directory_path() / "gatehold-startup-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return 1;

  bool steady = true;
  PrintStarts("headless, pictures kept from an earlier start",
              CompareStarts(scratch, true, Cache::kKept));
  PrintStarts("headless, empty picture cache", CompareStarts(scratch, true, Cache::kEmptyPictures));
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    std::string windowed = std::string("windowed on ") + display;
    PrintStarts((windowed + ", pictures kept from an earlier start").c_str(),
                CompareStarts(scratch, false, Cache::kKept));
    PrintStarts((windowed + ", empty picture cache").c_str(),
                CompareStarts(scratch, false, Cache::kEmptyPictures));
    PrintStarts((windowed + ", empty picture and shader caches").c_str(),
                CompareStarts(scratch, false, Cache::kEmpty));
    if (!std::getenv("GATEHOLD_BENCH_STARTS_ONLY")) {
      engine::log::SetConsoleEnabled(false);
      steady = WindowedBattle(30.0);
    }
  } else {
    std::printf("start to first frame, windowed: no display (set DISPLAY, or run under Xvfb)\n");
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return steady ? 0 : 1;
}
