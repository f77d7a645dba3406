// The battle, played headless, in three cases:
//  1. no throws (a hero that nobody plays), ten minutes of game time with a castle that cannot
//     fall and each boss felled once it is on the field, so the waves grow as long as they like;
//     nothing drawn: how fast the game itself runs and whether a frame reaches the heap;
//  2. the hero and the autoplay bot, castle and hero at level 6, drawing off: a whole run as
//     the command line's --headless --autoplay plays it;
//  3. the battle drawn by SDL's software renderer into a 1280 x 720 frame once 50 enemies are
//     on the field (the pools send extra ones until there are): the cost of a drawn frame,
//     against a bare SDL2 frame that clears and copies one full-frame picture (the least any
//     frame of the battle could cost); then the same on the accelerated renderer (the window's
//     under Xvfb when there is a display, SDL's off-screen GL otherwise), drawn picture by
//     picture and drawn in batches from atlas pages, with the geometry calls and the heap
//     allocations per drawn frame. A steady draw is one that meets nothing new: neither objects
//     that its update made nor a picture to rasterise.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/Game.h"
#include "content/Layout.h"
#include "game/enemies/BigBoss.h"
#include "game/enemies/Enemy.h"
#include "game/waves/EnemyPool.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
using Record = std::initializer_list<engine::MemoryPreferenceStore::Entry>;

constexpr double kFrame = 1.0 / 60.0;
// The first ten seconds fill the pools and caches; the frames after them are the steady ones.
constexpr unsigned long long kSettlingFrames = 600;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The player record in memory, counting its writes: the frame in which a run banks its diamonds
// writes the record, which reaches the heap as a save must, and is no steady frame.
class CountedRecord final : public engine::PreferenceStore {
 public:
  explicit CountedRecord(Record record) : store_(record) {}
  long long writes() const { return writes_; }

  int GetInt(std::string_view key) override { return store_.GetInt(key); }
  std::string GetString(std::string_view key) override { return store_.GetString(key); }
  void SetInt(std::string_view key, int value) override {
    ++writes_;
    store_.SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    ++writes_;
    store_.SetString(key, value);
  }
  bool Transact(const TransactionBody& body) override {
    ++writes_;
    return store_.Transact(body);
  }
  const engine::PreferenceValues& AllValues() const override { return store_.AllValues(); }

 private:
  engine::MemoryPreferenceStore store_;
  long long writes_ = 0;
};

enum class Drawn { kNot, kSoftware, kAccelerated, kAcceleratedBatched };

std::unique_ptr<engine::Window> OpenWindow(Drawn drawn) {
  engine::WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.resizable = false;
  options.vsync = false;
  options.high_dpi = false;
  options.target_fps = 0;
  options.headless = drawn == Drawn::kSoftware;
  // Without a display, SDL's off-screen driver still gives a GL context.
  const char* display = std::getenv("DISPLAY");
  if (!options.headless && !(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = engine::Window::Open(options);
  if (!window || (!options.headless && window->renderer_name() == "software")) return nullptr;
  return window;
}

struct Battle {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> runtime;
  CountedRecord* store = nullptr;

  Battle(Record record, int castle_health, bool bot, Drawn drawn) {
    if (drawn != Drawn::kNot) {
      window = OpenWindow(drawn);
      if (!window) std::fprintf(stderr, "no window of that kind\n");
    }
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 1});
    auto counted = std::make_unique<CountedRecord>(record);
    store = counted.get();
    runtime->SetPreferences(std::move(counted));
    engine::InstallServices(*runtime, window.get(), engine::AudioOutput::kSilent);
    if (auto* graphics = runtime->FindSystem<engine::Graphics>())
      graphics->SetBatchedDrawing(drawn == Drawn::kAcceleratedBatched);
    if (bot) runtime->AddSystem<gatehold::app::AutoplayBot>(*runtime);
    gatehold::content::InstallGame(*runtime, {.start_scene = 1,
                                              .autoplay = bot,
                                              .castle_health = castle_health,
                                              .render_sounds = false});
  }
  ~Battle() {
    runtime.reset();
    window.reset();
  }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  int EnemiesOnField() {
    runtime->FindObjectsOfType(enemies_found);
    int count = 0;
    for (gatehold::Enemy* enemy : enemies_found)
      count += enemy->current_healt > 0 && enemy->object().position().x < 9.5f;
    return count;
  }

 private:
  std::vector<gatehold::Enemy*> enemies_found;  // kept, so counting reaches the heap once
};

struct Undrawn {
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  std::vector<double> frame_ms;
  std::vector<int> enemies;  // on the field in each frame (counted every kCountEvery frames)
  long long steady_allocations = 0;
  long long steady_frames = 0;
};

// The crowd changes slowly, so a count twice a second is enough for the fit below.
constexpr unsigned long long kCountEvery = 30;

// Updates until `game_seconds` have passed or `done` says so.
Undrawn PlayUndrawn(Battle& battle, double game_seconds, const std::function<bool()>& done) {
  engine::Runtime& runtime = *battle.runtime;
  Undrawn run;
  run.frame_ms.reserve(static_cast<size_t>(game_seconds / kFrame) + 10);
  run.enemies.reserve(run.frame_ms.capacity());
  int enemies = 0;
  Clock::time_point start = Clock::now();
  while (runtime.clock().time() < game_seconds && !done()) {
    if (runtime.frame_count() % kCountEvery == 0) enemies = battle.EnemiesOnField();
    run.enemies.push_back(enemies);
    size_t objects = runtime.object_count();
    long long writes = battle.store->writes();
    bool settled = runtime.frame_count() >= kSettlingFrames;
    engine_bench::TraceAllocations(settled);
    long long before = engine_bench::AllocationCount();
    Clock::time_point frame_start = Clock::now();
    runtime.Update(kFrame);
    Clock::time_point frame_end = Clock::now();
    long long made = engine_bench::AllocationCount() - before;
    engine_bench::TraceAllocations(false);
    run.frame_ms.push_back(Milliseconds(frame_end - frame_start));
    // Frames in which a pool grew (new objects) or the record was written are the expected
    // exceptions.
    bool grew = runtime.object_count() != objects;
    bool saved = battle.store->writes() != writes;
    if (settled && !grew && !saved) {
      run.steady_allocations += made;
      ++run.steady_frames;
    }
    if (settled && made > 0)
      engine_bench::EndTracedFrame(grew ? "grew a pool" : saved ? "wrote the record" : "steady");
  }
  run.wall_seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.game_seconds = runtime.clock().time();
  return run;
}

// A line through the steady frames' times against the enemies on the field: what a frame costs
// with none, and what each enemy adds.
struct CrowdCost {
  double fixed_us = 0.0;
  double per_enemy_us = 0.0;
};
CrowdCost FitCrowdCost(const Undrawn& run) {
  double n = 0.0, sum_x = 0.0, sum_y = 0.0, sum_xx = 0.0, sum_xy = 0.0;
  for (size_t i = kSettlingFrames; i < run.frame_ms.size(); ++i) {
    double x = run.enemies[i];
    double y = run.frame_ms[i] * 1000.0;
    n += 1.0;
    sum_x += x;
    sum_y += y;
    sum_xx += x * x;
    sum_xy += x * y;
  }
  double spread = n * sum_xx - sum_x * sum_x;
  if (n < 2.0 || spread <= 0.0) return {};
  double slope = (n * sum_xy - sum_x * sum_y) / spread;
  return {(sum_y - slope * sum_x) / n, slope};
}

// Prints the run's figures; false when its steady frames allocated.
bool Print(const char* name, const Undrawn& run) {
  std::printf("%s: %.0f game seconds in %.3f wall seconds, %zu frames\n", name, run.game_seconds,
              run.wall_seconds, run.frame_ms.size());
  std::printf("%s: frame time p50 %.4f ms, p99 %.4f ms, worst %.3f ms\n", name,
              Percentile(run.frame_ms, 0.5), Percentile(run.frame_ms, 0.99),
              *std::max_element(run.frame_ms.begin(), run.frame_ms.end()));
  std::printf("%s: battle speed %.0fx real time\n", name, run.game_seconds / run.wall_seconds);
  // A fit says something only over a crowd that grew.
  int most = run.enemies.empty() ? 0 : *std::max_element(run.enemies.begin(), run.enemies.end());
  if (most >= 20) {
    CrowdCost cost = FitCrowdCost(run);
    std::printf("%s: frame time %.2f us + %.4f us per enemy on the field (%d at most)\n", name,
                cost.fixed_us, cost.per_enemy_us, most);
  }
  return engine_bench::ReportSteadyAllocations(name, run.steady_allocations, run.steady_frames);
}

// The least a drawn frame costs: a clear and one full-frame picture, on the same renderer.
double BareFrameMs(SDL_Renderer* renderer, int frames) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 120, 160, 200));
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  double ms = Milliseconds(Clock::now() - start) / frames;
  SDL_DestroyTexture(picture);
  return ms;
}

// A battle drawn on `drawn`, brought to 50 enemies on the field undrawn, then drawn frame by
// frame: the draws' times, geometry calls and heap allocations.
struct DrawnBattle {
  static constexpr int kWarmFrames = 300;  // the first sight of each picture: rasters, copies
  Drawn drawn;
  std::unique_ptr<Battle> battle;
  engine::Graphics* graphics = nullptr;
  int enemies = 0;
  std::vector<double> draw_ms;
  double warm_worst = 0.0;
  long long allocations = 0;         // of every draw
  long long steady_allocations = 0;  // of the draws that met nothing new
  long long steady_draws = 0;
  long long update_allocations = 0;  // of the updates that grew no pool
  long long steady_updates = 0;
  unsigned long long calls = 0;

  explicit DrawnBattle(Drawn how)
      : drawn(how),
        battle(std::make_unique<Battle>(Record{{"Tutorial", "was_showed"}, {"Sound_State", "ON"}},
                                        1'000'000'000, false, how)) {
    if (!battle->window) return;
    graphics = battle->runtime->FindSystem<engine::Graphics>();
    engine::Runtime& runtime = *battle->runtime;
    // The waves alone bring fewer than 50 at a time (they wait while a boss lives), so the
    // pools send more, one every 0.2 s, until 50 are on the field.
    std::vector<gatehold::EnemyPool*> pools;
    size_t next_pool = 0;
    PlayUndrawn(*battle, 900.0, [&] {
      if (runtime.clock().time() < 8.0 || runtime.frame_count() % 12 != 0) return false;
      if (battle->EnemiesOnField() >= 50) return true;
      if (pools.empty()) {
        // Ordinary enemies only: a battle has one boss at a time, which its waves bring.
        constexpr std::string_view kBosses[] = {"Beast_Spawner", "Ratbarb_Spawner",
                                                "Trol_Spawner",  "Witch_BOSS_Spawner",
                                                "Tree_Spawner",  "Tree_Minion_Spawner"};
        for (gatehold::EnemyPool* pool : runtime.FindObjectsOfType<gatehold::EnemyPool>()) {
          const std::string& name = pool->object().name();
          if (std::find(std::begin(kBosses), std::end(kBosses), name) == std::end(kBosses))
            pools.push_back(pool);
        }
      }
      if (pools.empty()) return false;
      gatehold::EnemyPool* pool = pools[next_pool++ % pools.size()];
      bool flies = pool->object().name().find("Raven") != std::string::npos;
      pool->LaunchEnemy({10.5f, flies ? 1.2f : gatehold::content::layout::kGroundY});
      return false;
    });
    enemies = battle->EnemiesOnField();
    for (int i = 0; i < kWarmFrames; ++i) warm_worst = std::max(warm_worst, Frame());
    draw_ms.clear();
  }
  bool ready() const { return graphics != nullptr; }

  // One update and one measured draw; returns the draw's milliseconds.
  double Frame() {
    engine::Runtime& runtime = *battle->runtime;
    size_t objects = runtime.object_count();
    long long update_before = engine_bench::AllocationCount();
    runtime.Update(kFrame);
    bool grew = runtime.object_count() != objects;
    if (!grew) {
      update_allocations += engine_bench::AllocationCount() - update_before;
      ++steady_updates;
    }
    engine_bench::EndTracedFrame(grew ? "drawn battle, update that grew a pool"
                                      : "drawn battle, update");
    unsigned long long calls_before = graphics->batch_draw_calls();
    unsigned long long rasters_before = graphics->pictures().rasterisations();
    long long before = engine_bench::AllocationCount();
    Clock::time_point start = Clock::now();
    runtime.Draw();
    double ms = Milliseconds(Clock::now() - start);
    long long made = engine_bench::AllocationCount() - before;
    allocations += made;
    // A draw of new objects (made by this frame's update) or one that rasterised a picture met
    // something for the first time, as a frame that grows a pool does: no steady draw.
    bool steady = !grew && graphics->pictures().rasterisations() == rasters_before;
    if (steady) {
      steady_allocations += made;
      ++steady_draws;
    }
    engine_bench::EndTracedFrame(!steady                        ? "drawn battle, draw of new things"
                                 : drawn == Drawn::kSoftware    ? "drawn battle, software draw"
                                 : drawn == Drawn::kAccelerated ? "drawn battle, accelerated draw"
                                                                : "drawn battle, batched draw");
    calls += graphics->batch_draw_calls() - calls_before;
    draw_ms.push_back(ms);
    return ms;
  }
  void StartCounting() {
    draw_ms.clear();
    allocations = 0;
    steady_allocations = 0;
    steady_draws = 0;
    update_allocations = 0;
    steady_updates = 0;
    calls = 0;
  }

  void Print() {
    enemies = std::min(enemies, battle->EnemiesOnField());
    double bare = BareFrameMs(battle->window->renderer(), 100);
    auto frames = static_cast<double>(draw_ms.size());
    std::printf(
        "drawn battle (%s%s, 1280x720, at least %d enemies on the field at %.0f s): draw p50 "
        "%.3f ms, p99 %.3f ms, worst %.3f ms (the first 5 s drawn: worst %.3f ms); bare clear + "
        "full-frame copy %.3f ms, ratio %.2f; per drawn frame %.1f geometry calls, %.2f heap "
        "allocations (%lld of the draws met new objects or pictures)\n",
        battle->window->renderer_name().c_str(),
        drawn == Drawn::kSoftware             ? ""
        : drawn == Drawn::kAcceleratedBatched ? ", batched from atlas pages"
                                              : ", picture by picture",
        enemies, battle->runtime->clock().time(), Percentile(draw_ms, 0.5),
        Percentile(draw_ms, 0.99), *std::max_element(draw_ms.begin(), draw_ms.end()), warm_worst,
        bare, Percentile(draw_ms, 0.5) / bare, static_cast<double>(calls) / frames,
        static_cast<double>(allocations) / frames,
        static_cast<long long>(draw_ms.size()) - steady_draws);
    std::fflush(stdout);
  }
};

// A battle drawn for 300 frames, its figures printed; false when its steady updates or its
// drawings allocated.
bool Draw(Drawn how) {
  DrawnBattle battle(how);
  if (!battle.ready()) return true;
  battle.StartCounting();
  engine_bench::TraceAllocations(true);
  for (int i = 0; i < 300; ++i) battle.Frame();
  engine_bench::TraceAllocations(false);
  battle.Print();
  bool updates = engine_bench::ReportSteadyAllocations(
      "drawn battle, updates", battle.update_allocations, battle.steady_updates);
  bool drawings = engine_bench::ReportSteadyAllocations(
      "drawn battle, drawing", battle.steady_allocations, battle.steady_draws);
  return updates && drawings;
}

}  // namespace

// Runs every case, or the one named on the command line: "undrawn" (no throws, hero and bot) or
// "drawn", so that a profile can look at one alone.
int main(int argc, char** argv) {
  engine::log::SetConsoleEnabled(false);
  std::string_view only = argc > 1 ? argv[1] : "";
  if (!only.empty() && only != "undrawn" && only != "drawn") {
    std::fprintf(stderr, "usage: %s [undrawn|drawn]\n", argv[0]);
    return 2;
  }
  bool steady = true;

  if (only != "drawn") {
    Battle battle({{"Tutorial", "was_showed"}, {"Sound_State", "ON"}}, 1'000'000'000, false,
                  Drawn::kNot);
    engine::Runtime& runtime = *battle.runtime;
    // The waves wait while a boss lives, and nobody here throws at one.
    int felled = 0;
    auto fell_bosses = [&] {
      if (runtime.frame_count() % 30 == 0) {
        for (gatehold::BigBoss* boss : runtime.FindObjectsOfType<gatehold::BigBoss>()) {
          if (boss->current_healt <= 0) continue;
          boss->TakeDmg(boss->current_healt);
          felled += boss->current_healt <= 0;
        }
      }
      return false;
    };
    steady &= Print("no throws", PlayUndrawn(battle, 600.0, fell_bosses));
    std::printf("no throws: %d bosses felled, %d enemies on the field at the end\n", felled,
                battle.EnemiesOnField());
  }

  if (only != "drawn") {
    Battle battle({{"Tutorial", "was_showed"},
                   {"Sound_State", "ON"},
                   {"cur_power", "olaf_power"},
                   {"olaf_power", 6},
                   {"cur_stamina", "olaf_stam"},
                   {"olaf_stam", 6},
                   {"cur_st_regen", "olaf_stam_regen"},
                   {"olaf_stam_regen", 6},
                   {"cur_castle", "olaf_castle"},
                   {"olaf_castle", 6},
                   {"cur_crit_chance", "olaf_crit_chance"},
                   {"olaf_crit_chance", 6},
                   {"cur_crit_power", "olaf_crit_power"},
                   {"olaf_crit_power", 6},
                   {"cur_weapon", "olaf_weapon"},
                   {"olaf_weapon", 6}},
                  0, true, Drawn::kNot);
    engine::Runtime& runtime = *battle.runtime;
    steady &= Print("hero and bot", PlayUndrawn(battle, 900.0, [&] {
                      return runtime.Find("AfterDeathMenu") != nullptr;
                    }));
  }

  if (only != "undrawn") {
    steady &= Draw(Drawn::kSoftware);
    // One runtime at a time, so the two ways one after the other.
    steady &= Draw(Drawn::kAccelerated);
    steady &= Draw(Drawn::kAcceleratedBatched);
  }
  return steady ? 0 : 1;
}
