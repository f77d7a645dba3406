#include "platform/audio/Decay.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

Decay::Decay(double attack, double time_constant, int sample_rate)
    : attack_samples_(std::max(attack, 0.0) * (sample_rate > 0 ? sample_rate : 44100)),
      factor_(time_constant > 0.0
                  ? std::exp(-1.0 / (time_constant * (sample_rate > 0 ? sample_rate : 44100)))
                  : 0.0) {
  // The first decaying sample lands a fraction of a sample after the attack ends.
  const double first = std::ceil(attack_samples_);
  if (attack_samples_ <= 0.0 || first > attack_samples_) {
    level_ = time_constant > 0.0 ? std::pow(factor_, first - attack_samples_) : 0.0;
  }
}

}  // namespace engine::synth
