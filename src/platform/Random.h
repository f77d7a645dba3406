#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace engine {

// The one source of randomness. Tests seed it, or script the next draws: a scripted value is
// returned as it stands by the next draw of either kind (clamped into the asked range).
//
// The generator is the standard 64-bit Mersenne twister, whose output the C++ standard fixes;
// the mapping of that output to ranges is our own arithmetic, so a seed gives the same battle
// with every standard library (the library's distributions differ between them).
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) {
    engine_.seed(seed);
    draws_ = 0;
  }

  // An integer in [min, max); max <= min gives min.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);

  void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
  void Script(double value) { scripted_.push_back(value); }
  size_t scripted_left() const { return scripted_.size(); }

  // How many values the generator has given since it was seeded, and the last of them: together
  // with the seed they stand for the generator's whole state in a hash of the game's state.
  uint64_t draws() const { return draws_; }
  uint64_t last_draw() const { return last_; }

  // An unbiased integer in [0, span) from 64-bit generator output, by multiplying into 128 bits
  // and rejecting the few low products that would favour some results. Public for its tests.
  template <typename Next>
  static uint64_t Below(uint64_t span, Next&& next) {
    unsigned __int128 product = static_cast<unsigned __int128>(next()) * span;
    auto low = static_cast<uint64_t>(product);
    if (low < span) {
      uint64_t threshold = (0 - span) % span;
      while (low < threshold) {
        product = static_cast<unsigned __int128>(next()) * span;
        low = static_cast<uint64_t>(product);
      }
    }
    return static_cast<uint64_t>(product >> 64);
  }

 private:
  uint64_t Next();

  std::mt19937_64 engine_;
  std::deque<double> scripted_;
  uint64_t draws_ = 0;
  uint64_t last_ = 0;
};

}  // namespace engine
