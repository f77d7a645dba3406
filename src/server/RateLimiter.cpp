/*
 * Limits requests per key with token buckets that are refilled by elapsed time only when their key
 * calls again, so no timer is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace gatehold::server {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kForgetAbove) ForgetFullBuckets(now);
  auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    // At 2 per second and a burst of 10, 0.5 tokens become 2.5 after one second, and this request
    // leaves 1.5.
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * per_second_);
    bucket.filled = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
  // A bucket that would be full again is the same as no bucket.
  std::erase_if(buckets_, [&](const auto& entry) {
    double seconds = std::chrono::duration<double>(now - entry.second.filled).count();
    return entry.second.tokens + seconds * per_second_ >= burst_;
  });
}

}  // namespace gatehold::server
