/*
 * Turns a cutoff in Hz into the smoothing coefficient that Process applies to each sample.
 */
#include "platform/audio/OnePoleLowPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

OnePoleLowPass::OnePoleLowPass(int sample_rate, double cutoff_hz)
    : sample_rate_(sample_rate > 0 ? sample_rate : 44100) {
  SetCutoff(cutoff_hz);
}

void OnePoleLowPass::SetCutoff(double cutoff_hz) {
  // These bounds keep the coefficient between 0 and 1, so the state approaches its input without
  // overshooting.
  const double clamped = std::clamp(cutoff_hz, 1.0, sample_rate_ * 0.49);
  coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * clamped / sample_rate_);
}

}  // namespace engine::synth
