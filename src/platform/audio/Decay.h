#pragma once

namespace engine::synth {

// A struck sound's shape sample by sample: a linear rise over `attack`, then e^(-t /
// time_constant), at one multiplication per sample instead of an exponential. Matches Strike()
// of Envelope.h.
class Decay {
 public:
  Decay(double attack, double time_constant, int sample_rate);

  double Next();

 private:
  double attack_samples_;
  double factor_;
  double level_ = 1.0;
  double position_ = 0.0;
};

inline double Decay::Next() {
  if (position_ < attack_samples_) {
    const double rising = position_ / attack_samples_;
    position_ += 1.0;
    return rising;
  }
  const double level = level_;
  level_ *= factor_;
  return level;
}

}  // namespace engine::synth
