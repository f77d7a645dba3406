#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/MenuBot.h"
#include "content/Game.h"
#include "platform/Heap.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"

namespace gatehold {
namespace {

std::optional<int> LongRunSeconds() {
  const char* text = std::getenv("GATEHOLD_MEMORY_SECONDS");
  if (!text) return std::nullopt;
  return std::atoi(text);
}

// Samples the resident memory after each call of `second`; the mean of the last tenth must be
// within 10% of the first tenth's.
void ExpectFlat(int seconds, const std::function<void()>& second) {
  std::vector<long> samples;
  for (int i = 0; i < seconds; ++i) {
    second();
    samples.push_back(engine::ResidentKilobytes());
  }
  size_t tenth = samples.size() / 10;
  double first = 0.0;
  double last = 0.0;
  for (size_t i = 0; i < tenth; ++i) {
    first += static_cast<double>(samples[i]) / static_cast<double>(tenth);
    last += static_cast<double>(samples[samples.size() - tenth + i]) / static_cast<double>(tenth);
  }
  ::testing::Test::RecordProperty("first_tenth_kB", static_cast<int>(first));
  ::testing::Test::RecordProperty("last_tenth_kB", static_cast<int>(last));
  std::printf("resident memory: first tenth %.0f kB, last tenth %.0f kB\n", first, last);
  EXPECT_LE(last, first * 1.1);
  EXPECT_GE(last, first * 0.9);
}

// A headless window and a runtime with the autoplay bot (the window made first, so it outlives
// the runtime's drawing). No captured log: a test's capture keeps every line, which is growth of
// its own.
struct LongRun {
  LongRun(int width, int height, uint64_t seed)
      : window(engine::Window::Open({.width = width, .height = height, .headless = true})) {
    engine::log::SetConsoleEnabled(false);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = seed});
    engine::InstallServices(*runtime, window.get(), engine::AudioOutput::kSilent);
    runtime->AddSystem<app::AutoplayBot>(*runtime);
  }
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> runtime;
};

// The bot plays a long battle, on past its defeat, undrawn. Long, and meaningful only in an
// optimised build (the sanitizer holds freed memory back on purpose): `make soak` sets
// GATEHOLD_MEMORY_SECONDS.
TEST(LongBattle, ResidentMemoryStaysFlat) {
  std::optional<int> seconds = LongRunSeconds();
  if (!seconds) GTEST_SKIP() << "set GATEHOLD_MEMORY_SECONDS to play a long battle";
  ASSERT_GE(*seconds, 60);
  LongRun run(320, 180, 5);
  ASSERT_NE(run.window, nullptr);
  engine::Runtime& runtime = *run.runtime;
  content::InstallGame(runtime, {.start_scene = 1, .autoplay = true, .render_sounds = false});
  runtime.RunSeconds(10.0);  // the opening: gate, tutorial, the first pools and pictures
  ExpectFlat(*seconds, [&] { runtime.RunSeconds(1.0); });
}

// Battle after battle with the menus and the rewarded video between them, drawn as a window at
// game speed 3 draws (one frame of three): every menu visit rasterises its pictures and text
// anew, and what the scene before used must go again.
TEST(LongBattle, DrawnMenusAndBattlesStayFlat) {
  std::optional<int> seconds = LongRunSeconds();
  if (!seconds) GTEST_SKIP() << "set GATEHOLD_MEMORY_SECONDS to play long battles";
  ASSERT_GE(*seconds, 60);
  LongRun run(640, 360, 7);
  ASSERT_NE(run.window, nullptr);
  engine::Runtime& runtime = *run.runtime;
  runtime.AddSystem<app::MenuBot>(runtime);
  content::InstallGame(runtime, {.castle_health = 1, .render_sounds = false, .speed = 3});
  auto play = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      runtime.Update(1.0 / 60.0);
      if (frame % 3 == 0) runtime.Draw();
    }
  };
  play(60 * 60);  // the first visits of the menus and the battle, and their pictures
  ExpectFlat(*seconds, [&] { play(60); });
}

}  // namespace
}  // namespace gatehold
