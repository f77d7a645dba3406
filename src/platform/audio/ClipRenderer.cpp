/*
 * Renders queued clips in order behind one interface with two builds, chosen by GATEHOLD_THREADS.
 * With threads, a worker moves each clip from `queued` through RenderNow into `done`, and Poll
 * empties `done` into the caller's list; the mutex guards both lists and the two flags. Without
 * threads there is no `done` list: Poll itself renders the front clip and hands it over in the
 * same call.
 */
#include "platform/audio/ClipRenderer.h"

#include <deque>

#include "platform/Threads.h"
#include "platform/audio/AudioClip.h"

#if GATEHOLD_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace engine {

#if GATEHOLD_THREADS

struct ClipRenderer::State {
  mutable std::mutex mutex;
  std::condition_variable wake;     // work arrived, or the end
  std::condition_variable settled;  // a clip finished
  std::deque<std::shared_ptr<AudioClip>> queued;
  std::vector<std::shared_ptr<const AudioClip>> done;
  bool rendering = false;
  bool stopping = false;
  std::thread worker;

  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      // The condition is tested under the lock, so work queued before the wait begins is not
      // missed and a spurious wake goes back to sleep.
      wake.wait(lock, [&] { return stopping || !queued.empty(); });
      // The end is checked before the queue, which leaves the remaining clips unrendered.
      if (stopping) return;
      std::shared_ptr<AudioClip> clip = std::move(queued.front());
      queued.pop_front();
      // Set before the lock is released: otherwise busy and Finish could see an empty queue and
      // take a clip in mid-render for finished work.
      rendering = true;
      // Rendering runs unlocked, so Enqueue, Poll and Drop need not wait for the synthesis.
      lock.unlock();
      clip->RenderNow();
      lock.lock();
      rendering = false;
      done.push_back(std::move(clip));
      settled.notify_all();
    }
  }
};

ClipRenderer::ClipRenderer() : state_(std::make_unique<State>()) {}

ClipRenderer::~ClipRenderer() {
  {
    // The flag changes under the lock; set without it, the change could fall between the worker's
    // test and its sleep, and the join would wait forever.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (state_->worker.joinable()) state_->worker.join();
}

void ClipRenderer::Enqueue(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->queued.push_back(std::move(clip));
    // The worker starts with the first clip: a game without sound never has one.
    if (!state_->worker.joinable()) state_->worker = std::thread([this] { state_->Work(); });
  }
  state_->wake.notify_one();
}

void ClipRenderer::Poll(std::vector<std::shared_ptr<const AudioClip>>& finished) {
  std::lock_guard lock(state_->mutex);
  for (auto& clip : state_->done) finished.push_back(std::move(clip));
  state_->done.clear();
}

bool ClipRenderer::busy() const {
  std::lock_guard lock(state_->mutex);
  // Finished clips that no Poll has collected count as busy too.
  return state_->rendering || !state_->queued.empty() || !state_->done.empty();
}

void ClipRenderer::Finish(std::vector<std::shared_ptr<const AudioClip>>& finished) {
  {
    std::unique_lock lock(state_->mutex);
    // Each finished clip wakes this wait, but the condition holds only once the queue is empty and
    // the worker has put its last clip into `done`.
    state_->settled.wait(lock, [&] { return !state_->rendering && state_->queued.empty(); });
  }
  // Poll locks the same mutex, which is not recursive, so the scope above has to release it first.
  Poll(finished);
}

void ClipRenderer::Drop() {
  std::lock_guard lock(state_->mutex);
  state_->queued.clear();
}

#else

struct ClipRenderer::State {
  std::deque<std::shared_ptr<AudioClip>> queued;
};

ClipRenderer::ClipRenderer() : state_(std::make_unique<State>()) {}
ClipRenderer::~ClipRenderer() = default;

void ClipRenderer::Enqueue(std::shared_ptr<AudioClip> clip) {
  if (clip) state_->queued.push_back(std::move(clip));
}

void ClipRenderer::Poll(std::vector<std::shared_ptr<const AudioClip>>& finished) {
  // One clip per call limits how long a single frame is held up.
  if (state_->queued.empty()) return;
  std::shared_ptr<AudioClip> clip = std::move(state_->queued.front());
  state_->queued.pop_front();
  clip->RenderNow();
  finished.push_back(std::move(clip));
}

bool ClipRenderer::busy() const {
  return !state_->queued.empty();
}

void ClipRenderer::Finish(std::vector<std::shared_ptr<const AudioClip>>& finished) {
  while (!state_->queued.empty()) Poll(finished);
}

void ClipRenderer::Drop() {
  state_->queued.clear();
}

#endif

}  // namespace engine
