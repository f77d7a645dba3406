#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The one source of randomness. Tests seed it, or script the next draws: a scripted value is
// returned as it stands by the next draw of either kind (clamped into the asked range).
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // An integer in [min, max); max <= min gives min.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);

  void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
  void Script(double value) { scripted_.push_back(value); }
  size_t scripted_left() const { return scripted_.size(); }

 private:
  std::mt19937_64 engine_;
  std::deque<double> scripted_;
};

}  // namespace engine
