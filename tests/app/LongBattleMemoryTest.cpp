#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/Game.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"

namespace gatehold {
namespace {

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bot plays a long battle, on past its defeat; the resident memory of its first and last
// tenths must be within 10% of each other. Long, and meaningful only in an optimised build (the
// sanitizer holds freed memory back on purpose): `make soak` sets GATEHOLD_MEMORY_SECONDS.
TEST(LongBattle, ResidentMemoryStaysFlat) {
  const char* text = std::getenv("GATEHOLD_MEMORY_SECONDS");
  if (!text) GTEST_SKIP() << "set GATEHOLD_MEMORY_SECONDS to play a long battle";
  int seconds = std::atoi(text);
  ASSERT_GE(seconds, 60);
  auto window = engine::Window::Open({.width = 320, .height = 180, .headless = true});
  ASSERT_NE(window, nullptr);
  // No captured log here: a test's capture keeps every line, which is growth of its own.
  engine::log::SetConsoleEnabled(false);
  engine::Runtime runtime(engine::RuntimeOptions{.seed = 5});
  engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
  runtime.AddSystem<app::AutoplayBot>(runtime);
  content::InstallGame(runtime, {.start_scene = 1, .autoplay = true, .render_sounds = false});
  runtime.RunSeconds(10.0);  // the opening: gate, tutorial, the first pools and pictures
  std::vector<long> samples;
  for (int second = 0; second < seconds; ++second) {
    runtime.RunSeconds(1.0);
    samples.push_back(ResidentKilobytes());
  }
  size_t tenth = samples.size() / 10;
  double first = 0.0;
  double last = 0.0;
  for (size_t i = 0; i < tenth; ++i) {
    first += static_cast<double>(samples[i]) / static_cast<double>(tenth);
    last += static_cast<double>(samples[samples.size() - tenth + i]) / static_cast<double>(tenth);
  }
  RecordProperty("first_tenth_kB", static_cast<int>(first));
  RecordProperty("last_tenth_kB", static_cast<int>(last));
  std::printf("resident memory: first tenth %.0f kB, last tenth %.0f kB\n", first, last);
  EXPECT_LE(last, first * 1.1);
  EXPECT_GE(last, first * 0.9);
}

}  // namespace
}  // namespace gatehold
