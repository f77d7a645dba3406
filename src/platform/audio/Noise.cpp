#include "platform/audio/Noise.h"

#include <algorithm>

namespace engine::synth {

namespace {

// Spreads a small seed over all 64 bits so that neighbouring seeds sound unrelated and the
// xorshift state is never zero.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x != 0 ? x : 0x2545F4914F6CDD1Dull;
}

constexpr double kBrownLeak = 0.98;
// Undoes the integrator's loss of level: its output deviation is about a tenth of the input's.
constexpr double kBrownGain = 5.5;

}  // namespace

Noise::Noise(std::uint32_t seed) : state_(SplitMix(seed)) {}

float Noise::Brown() {
  brown_ = kBrownLeak * brown_ + (1.0 - kBrownLeak) * White();
  return static_cast<float>(std::clamp(brown_ * kBrownGain, -1.0, 1.0));
}

}  // namespace engine::synth
