// The frame loop's own cost: 10,000 objects, each with a small each-frame component and a
// running timed task, against the same work done over a plain array.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Task.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kObjects = 10000;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTickSeconds = 0.1f;

// The work both sides do: a little arithmetic every frame and a counter every tick.
inline float Drift(float value, float delta) {
  return value * 0.999f + delta;
}

class Drifter : public engine::Component {
 public:
  float value = 0.0f;
  int ticks = 0;

  void OnCreated() override { StartTask("Tick", Tick()); }
  void OnFrame() override { value = Drift(value, runtime().clock().delta_time()); }

 private:
  engine::Task Tick() {
    while (true) {
      ++ticks;
      co_await engine::WaitSeconds{kTickSeconds};
    }
  }
};

struct PlainDrifter {
  float value = 0.0f;
  int ticks = 0;
  double next_tick = 0.0;
};

struct FrameScene {
  engine::Runtime runtime;
  FrameScene() {
    for (int i = 0; i < kObjects; ++i) runtime.CreateObject("Drifter").AddComponent<Drifter>();
    runtime.RunFrames(120);  // warm: first frames, task frames in their pool
  }
};

struct PlainScene {
  std::vector<PlainDrifter> drifters = std::vector<PlainDrifter>(kObjects);
  double time = 0.0;
  void Frame() {
    time += kFrame;
    float delta = static_cast<float>(kFrame);
    for (PlainDrifter& drifter : drifters) drifter.value = Drift(drifter.value, delta);
    for (PlainDrifter& drifter : drifters) {
      if (time >= drifter.next_tick) {
        ++drifter.ticks;
        drifter.next_tick = time + kTickSeconds;
      }
    }
  }
};

void BM_RuntimeFrame(benchmark::State& state) {
  FrameScene scene;
  for (auto _ : state) scene.runtime.Frame(kFrame);
}

void BM_PlainLoop(benchmark::State& state) {
  PlainScene scene;
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.drifters.data());
  }
}

BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// Times a side by hand as well, so both figures come from one run of the same length.
template <typename Step>
double NanosecondsPerFrame(Step&& step, int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) step();
  auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(stop - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  FrameScene scene;
  PlainScene plain;
  constexpr int kFrames = 600;
  // Interleave the two sides so that a noisy neighbour hits both alike.
  double runtime_ns = 0.0;
  double plain_ns = 0.0;
  for (int round = 0; round < 5; ++round) {
    runtime_ns += NanosecondsPerFrame([&] { scene.runtime.Frame(kFrame); }, kFrames);
    plain_ns += NanosecondsPerFrame([&] { plain.Frame(); }, kFrames);
  }
  runtime_ns /= 5;
  plain_ns /= 5;

  engine_bench::TraceAllocations(true);
  long long before = engine_bench::AllocationCount();
  scene.runtime.RunFrames(kFrames, kFrame);
  long long allocations = engine_bench::AllocationCount() - before;
  engine_bench::TraceAllocations(false);

  std::printf("runtime frame with %d objects: %.1f us\n", kObjects, runtime_ns / 1000.0);
  std::printf("plain loop over %d entries: %.1f us\n", kObjects, plain_ns / 1000.0);
  std::printf("frame ratio vs plain loop: %.2f\n", runtime_ns / plain_ns);
  bool steady = engine_bench::ReportSteadyAllocations("runtime frame", allocations, kFrames);
  benchmark::Shutdown();
  return steady ? 0 : 1;
}
