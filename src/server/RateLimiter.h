#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gatehold::server {

// A bucket of requests per key (an address, an account): `per_second` come back each second,
// up to `burst` saved. A key that sent nothing for a while is forgotten, so the table stays
// small whatever the number of callers.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double per_second, double burst) : per_second_(per_second), burst_(burst) {}

  // True when the request may go on; false when its key has used up its share.
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0.0;
    Clock::time_point filled;
  };
  static constexpr std::size_t kForgetAbove = 100000;

  void ForgetFullBuckets(Clock::time_point now);

  double per_second_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace gatehold::server
