#pragma once

#include <cstdint>

namespace engine::synth {

// Seeded noise with a generator of its own: the same seed gives the same sound on every run, and
// two sources never disturb each other.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  // Uniform white noise in -1..1.
  float White();
  // Leaky-integrated white noise: most energy below about 140 Hz at 44.1 kHz, for rumbles and
  // breath. Stays within -1..1.
  float Brown();
  // A uniform draw in lo..hi, for placing random events (rattles, crackles) inside a recipe.
  double Uniform(double lo, double hi);

 private:
  // The per-sample draws are defined below so that they inline.
  std::uint64_t NextBits();

  std::uint64_t state_;
  double brown_ = 0.0;
};

inline std::uint64_t Noise::NextBits() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

inline double Noise::Uniform(double lo, double hi) {
  const double unit = static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

inline float Noise::White() {
  return static_cast<float>(Uniform(-1.0, 1.0));
}

}  // namespace engine::synth
