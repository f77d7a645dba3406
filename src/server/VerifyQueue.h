#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "server/ScoreVerifier.h"

namespace gatehold::server {

// Score replays are the server's heaviest work: at most `workers` run at once, at most `waiting`
// more wait for a turn, and a post beyond those is turned away at once (503 with Retry-After),
// so a burst of posts costs neither a hang nor memory without bound.
class VerifyQueue {
 public:
  // `workers` 0: one per core; `waiting` below 0: twice the workers.
  VerifyQueue(int workers, int waiting);

  // Runs `replay` on this thread when its turn comes; nothing, at once, when the queue is full.
  std::optional<Verdict> Run(const std::function<Verdict()>& replay);
  // When a post turned away may come back: the time the replays ahead of it would take.
  int RetryAfterSeconds();

  // Posts waiting for their turn now.
  int queued();
  int workers() const { return workers_; }
  int waiting() const { return waiting_limit_; }

 private:
  const int workers_;
  const int waiting_limit_;
  std::mutex mutex_;
  std::condition_variable turn_;
  int running_ = 0;
  int waiting_ = 0;
  double average_seconds_ = 1.0;  // of the replays done lately
};

}  // namespace gatehold::server
