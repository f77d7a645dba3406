/*
 * Runs each replay on its caller's own thread and lets one mutex and one condition variable count
 * the callers in and out. A caller takes its turn under the lock, replays without it, and gives
 * the turn back in a destructor that also updates the average behind the retry time.
 */
#include "server/VerifyQueue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace gatehold::server {

VerifyQueue::VerifyQueue(int workers, int waiting)
    : workers_(workers > 0 ? workers
                           : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))),
      waiting_limit_(waiting >= 0 ? waiting : 2 * workers_) {}

std::optional<Verdict> VerifyQueue::Run(const std::function<Verdict()>& replay) {
  {
    std::unique_lock lock(mutex_);
    // Both limits must be reached, so a waiting limit of 0 still lets a post run while a worker is
    // free.
    if (running_ >= workers_ && waiting_ >= waiting_limit_) return std::nullopt;
    ++waiting_;
    turn_.wait(lock, [&] { return running_ < workers_; });
    --waiting_;
    ++running_;
  }
  const auto start = std::chrono::steady_clock::now();
  struct Done {
    VerifyQueue& queue;
    std::chrono::steady_clock::time_point start;
    ~Done() {  // a replay that throws gives its turn back too
      double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::lock_guard lock(queue.mutex_);
      --queue.running_;
      // A 6-second replay after an average of 1.0 gives 0.8 + 1.2 = 2.0.
      queue.average_seconds_ = 0.8 * queue.average_seconds_ + 0.2 * seconds;
      queue.turn_.notify_one();
    }
  } done{*this, start};
  return replay();
}

int VerifyQueue::queued() {
  std::lock_guard lock(mutex_);
  return waiting_;
}

int VerifyQueue::RetryAfterSeconds() {
  std::lock_guard lock(mutex_);
  // With 3 posts, 2 workers and an average of 2.0, 1.5 rounds give 3 seconds.
  double rounds = static_cast<double>(waiting_ + running_) / static_cast<double>(workers_);
  return std::clamp(static_cast<int>(std::ceil(rounds * average_seconds_)), 1, 60);
}

}  // namespace gatehold::server
