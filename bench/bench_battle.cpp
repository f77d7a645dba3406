// A battle without a hero, played headless for ten minutes of game time with a castle that
// cannot fall, so the waves grow as long as they like: how fast the game runs, how steady its
// frames are, and whether a frame reaches the heap. Nothing is drawn: off-screen drawing is
// SDL's software renderer, which bench_sprites measures on its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/Game.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGameSeconds = 600.0;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

}  // namespace

int main() {
  engine::log::SetConsoleEnabled(false);
  auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 1});
  // No hero: the chosen hero's index is out of range, so the battle has none.
  runtime->SetPreferences(std::make_unique<engine::MemoryPreferenceStore>(
      std::initializer_list<engine::MemoryPreferenceStore::Entry>{
          {"HeroChoosen", 99}, {"Tutorial", "was_showed"}, {"Sound_State", "ON"}}));
  engine::InstallServices(*runtime, nullptr, engine::AudioOutput::kSilent);
  gatehold::content::InstallGame(
      *runtime, {.start_scene = 1, .castle_health = 1'000'000'000, .render_sounds = false});

  std::vector<double> frame_ms;
  frame_ms.reserve(static_cast<size_t>(kGameSeconds / kFrame) + 10);
  long long steady_allocations = 0;
  long long steady_frames = 0;
  auto start = std::chrono::steady_clock::now();
  while (runtime->clock().time() < kGameSeconds) {
    size_t objects = runtime->object_count();
    long long before = engine_bench::AllocationCount();
    auto frame_start = std::chrono::steady_clock::now();
    runtime->Frame(kFrame);
    auto frame_end = std::chrono::steady_clock::now();
    long long made = engine_bench::AllocationCount() - before;
    frame_ms.push_back(std::chrono::duration<double, std::milli>(frame_end - frame_start).count());
    // Frames in which a pool grew (new objects) are the expected exception.
    if (runtime->object_count() == objects && runtime->frame_count() > 600) {
      steady_allocations += made;
      ++steady_frames;
    }
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("game seconds: %.0f in %.2f wall seconds, %zu frames\n", runtime->clock().time(),
              wall, frame_ms.size());
  std::printf("frame time p50: %.3f ms, p99: %.3f ms, worst: %.3f ms\n", Percentile(frame_ms, 0.5),
              Percentile(frame_ms, 0.99), *std::max_element(frame_ms.begin(), frame_ms.end()));
  std::printf("objects at the end: %zu\n", runtime->object_count());
  std::printf("allocations per frame (frames without pool growth): %.3f (%lld in %lld frames)\n",
              steady_frames ? static_cast<double>(steady_allocations) / steady_frames : 0.0,
              steady_allocations, steady_frames);
  std::printf("battle speed: %.1fx real time\n", runtime->clock().time() / wall);
  runtime.reset();
  return 0;
}
