/*
 * Derives the filter's coefficients from its centre and q, at construction and on each retuning.
 */
#include "platform/audio/ResonantFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

ResonantFilter::ResonantFilter(int sample_rate, double center_hz, double q)
    : sample_rate_(sample_rate > 0 ? sample_rate : 44100) {
  Tune(center_hz, q);
}

void ResonantFilter::Tune(double center_hz, double q) {
  // Keeps the tangent's argument at or below 0.45 pi, short of the pole at pi / 2.
  const double center = std::clamp(center_hz, 10.0, sample_rate_ * 0.45);
  const double g = std::tan(std::numbers::pi * center / sample_rate_);
  k_ = 1.0 / std::max(q, 0.1);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace engine::synth
