/*
 * Makes picture rasters on worker threads and hands each to whoever asks for its key. Order files
 * a job in a map and its key in a queue; a worker moves the job from queued through making to
 * made, and Take removes it, rasterising on its own thread if no worker has begun. One mutex
 * guards the jobs, the queue and the counters, and is released while a raster is being made, so
 * ordering and taking can go on meanwhile.
 */
#include "platform/graphics/RasterWorkers.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Threads.h"
#include "platform/graphics/RasterDiskCache.h"

#if GATEHOLD_THREADS
#include <thread>
#endif

namespace engine {

void SurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

MadeRaster MakeRaster(const RasterOrder& order) {
  MadeRaster made;
  if (order.disk_cache) made.surface.reset(order.disk_cache->Load(order.document, order.bucket));
  made.from_disk = made.surface != nullptr;
  if (!made.surface) {
    if (SDL_RWops* stream =
            SDL_RWFromConstMem(order.document.data(), static_cast<int>(order.document.size()))) {
      // SDL_image works out a side given as 0 from the picture's proportions, so only the longer
      // one is passed: a tall picture at bucket 256 asks for 0 by 256.
      made.surface.reset(IMG_LoadSizedSVG_RW(stream, order.wide ? order.bucket : 0,
                                             order.wide ? 0 : order.bucket));
      SDL_RWclose(stream);
    }
  }
  if (!made.surface) {
    made.error = SDL_GetError();
    return made;
  }
  // If the conversion fails the raster stays in the format it came in, so a taker cannot count on
  // getting the one it ordered.
  if (order.format != 0 && made.surface->format->format != order.format) {
    // In the target's own format, a copy is a plain blit rather than a conversion per pixel.
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(made.surface.get(), order.format, 0))
      made.surface.reset(converted);
  }
  made.coverage = ScanCoverage(*made.surface, order.scan);
  made.scan = order.scan;
  return made;
}

struct RasterWorkers::State {
  enum class Stage { kQueued, kMaking, kMade };
  struct Job {
    // Tells this job from a later one under the same key, which the key alone cannot.
    unsigned long long id = 0;
    Stage stage = Stage::kQueued;
    RasterOrder order;
    MadeRaster made;
  };

  mutable std::mutex mutex;
  std::condition_variable wake;  // an order came, or the end
  std::condition_variable made;  // a raster was made
  std::map<std::string, Job, std::less<>> jobs;
  std::deque<std::string> queue;  // keys in the order given; a taken one is skipped
  unsigned long long next_id = 0;
  unsigned long long made_by_workers = 0;
  bool stopping = false;
  int threads_wanted = 0;
#if GATEHOLD_THREADS
  std::vector<std::thread> threads;

  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      if (stopping) return;
      std::string key = std::move(queue.front());
      queue.pop_front();
      // A key can outlast its job, since Take erases the job but leaves the key queued. Ordered
      // again, the key is in the queue twice; the first copy starts the new job and the second
      // finds nothing queued.
      auto job = jobs.find(key);
      if (job == jobs.end() || job->second.stage != Stage::kQueued) continue;
      job->second.stage = Stage::kMaking;
      const unsigned long long id = job->second.id;
      // Moved out while the lock is held, because the job may be erased from the map once it is
      // released.
      RasterOrder order = std::move(job->second.order);
      lock.unlock();
      MadeRaster raster = MakeRaster(order);
      lock.lock();
      // Counted before the check below, so dropped rasters count too.
      ++made_by_workers;
      // Dropped meanwhile (or dropped and ordered again): this one is nobody's.
      job = jobs.find(key);
      if (job == jobs.end() || job->second.id != id) continue;
      job->second.made = std::move(raster);
      job->second.stage = Stage::kMade;
      // Takers of different keys share this condition, so waking just one might wake the wrong
      // one.
      made.notify_all();
    }
  }
#endif
};

int RasterWorkers::DefaultThreads() {
#if GATEHOLD_THREADS
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  // An unknown core count is reported as 0, and the clamp turns the resulting -1 into 1; two cores
  // also give 1, eight give 4.
  return std::clamp(cores - 1, 1, 4);
#else
  return 0;
#endif
}

RasterWorkers::RasterWorkers(int threads) : state_(std::make_shared<State>()) {
#if GATEHOLD_THREADS
  state_->threads_wanted = std::max(0, threads);
#else
  (void)threads;
#endif
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(state_->mutex);
    // Set under the mutex, or a worker between testing the condition and falling asleep could miss
    // the wake-up.
    state_->stopping = true;
  }
  state_->wake.notify_all();
#if GATEHOLD_THREADS
  // Workers hold a bare pointer to the state, so they must end before it is released.
  for (std::thread& thread : state_->threads) thread.join();
#endif
}

void RasterWorkers::Order(std::string_view key, RasterOrder order) {
  {
    std::lock_guard lock(state_->mutex);
    // Without workers an order would only be made when taken: the taker makes it as it is.
    if (state_->threads_wanted == 0) return;
    // The first order stands even if the second differs, so a key must name everything that
    // changes the raster.
    if (state_->jobs.find(key) != state_->jobs.end()) return;
    State::Job& job = state_->jobs[std::string(key)];
    job.id = ++state_->next_id;
    job.order = std::move(order);
    state_->queue.emplace_back(key);
#if GATEHOLD_THREADS
    // Workers start with the first order: a run that never draws never has them.
    while (static_cast<int>(state_->threads.size()) < state_->threads_wanted)
      state_->threads.emplace_back([state = state_.get()] { state->Work(); });
#endif
  }
  state_->wake.notify_one();
}

bool RasterWorkers::Ordered(std::string_view key) const {
  std::lock_guard lock(state_->mutex);
  return state_->jobs.find(key) != state_->jobs.end();
}

bool RasterWorkers::Coming(std::string_view key) const {
  std::lock_guard lock(state_->mutex);
  auto job = state_->jobs.find(key);
  return job != state_->jobs.end() && job->second.stage != State::Stage::kMade;
}

std::optional<MadeRaster> RasterWorkers::Take(std::string_view key) {
  std::unique_lock lock(state_->mutex);
  auto job = state_->jobs.find(key);
  if (job == state_->jobs.end()) return std::nullopt;
  if (job->second.stage == State::Stage::kQueued) {
    // No worker has begun it: quicker made here than waited for behind the others.
    RasterOrder order = std::move(job->second.order);
    state_->jobs.erase(job);
    lock.unlock();
    return MakeRaster(order);
  }
  const unsigned long long id = job->second.id;
  state_->made.wait(lock, [&] {
    job = state_->jobs.find(key);
    return job == state_->jobs.end() || job->second.id != id ||
           job->second.stage == State::Stage::kMade;
  });
  if (job == state_->jobs.end() || job->second.id != id) return std::nullopt;
  MadeRaster made = std::move(job->second.made);
  state_->jobs.erase(job);
  return made;
}

// The id counter runs on, so a job ordered after this cannot match the id a busy worker still
// holds.
void RasterWorkers::DropAll() {
  std::lock_guard lock(state_->mutex);
  state_->jobs.clear();
  state_->queue.clear();
}

size_t RasterWorkers::pending() const {
  std::lock_guard lock(state_->mutex);
  // Counts jobs, made ones included, rather than the queue, which may hold leftover keys.
  return state_->jobs.size();
}

unsigned long long RasterWorkers::made_by_workers() const {
  std::lock_guard lock(state_->mutex);
  return state_->made_by_workers;
}

}  // namespace engine
