/*
 * Computes note and percussion loudness over time. Held gives the level while the gate is open,
 * and At adds the release after it closes. Render follows the same curve for a whole note but
 * repeats the formulas of both in its loop, so a change to the shape has to be made in both
 * places. Strike stands apart and builds on ExpDecay.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 0.0)),
      decay_(std::max(decay, 0.0)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 0.0)) {}

double Envelope::Held(double t) const {
  if (t <= 0.0) return 0.0;
  // An attack of 0 never gets here, since t is above 0, so nothing divides by zero.
  if (t < attack_) return t / attack_;
  if (decay_ <= 0.0) return sustain_;
  // Four time constants over the decay leave 2% of the distance to the sustain level; after
  // eighteen nothing is left worth an exponential per sample.
  const double exponent = 4.0 * (t - attack_) / decay_;
  if (exponent > 18.0) return sustain_;
  const double fall = std::exp(-exponent);
  return sustain_ + (1.0 - sustain_) * fall;
}

double Envelope::At(double t, double gate) const {
  gate = std::max(gate, 0.0);
  if (t < gate) return Held(t);
  if (release_ <= 0.0 || t >= gate + release_) return 0.0;
  const double left = 1.0 - (t - gate) / release_;
  // The release starts from the level at the gate, even in mid-attack: with an attack of 0.1 and a
  // gate of 0.05 it starts at 0.5. The square makes it 0.125 halfway through.
  return Held(gate) * left * left;
}

std::vector<float> Envelope::Render(double gate, int sample_rate) const {
  gate = std::max(gate, 0.0);
  const double rate = sample_rate > 0 ? sample_rate : 44100;
  // A gate of 0.5 s and a release of 0.1 s at 44100 Hz give 26460 samples.
  const auto count = static_cast<std::size_t>(std::max(0.0, std::round(Length(gate) * rate)));
  std::vector<float> out(count, 0.0f);
  const double period = 1.0 / rate;
  const double closed = Held(gate);
  // The decay's distance to the sustain level shrinks by the same factor every sample.
  const double factor = decay_ > 0.0 ? std::exp(-4.0 / (decay_ * rate)) : 0.0;
  // Negative means that the decay has not begun; a real value is not negative.
  double fall = -1.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * period;
    double level = 0.0;
    if (t >= gate) {
      if (release_ > 0.0) {
        const double left = std::max(0.0, 1.0 - (t - gate) / release_);
        level = closed * left * left;
      }
    } else if (t <= 0.0) {
      level = 0.0;
    } else if (t < attack_) {
      level = t / attack_;
    } else if (decay_ <= 0.0) {
      level = sustain_;
    } else {
      // The first decay sample seldom falls exactly on the attack's end, so it is computed in
      // full; later ones multiply it by the constant factor.
      fall = fall < 0.0 ? std::exp(-4.0 * (t - attack_) / decay_) : fall * factor;
      level = sustain_ + (1.0 - sustain_) * fall;
    }
    out[i] = static_cast<float>(level);
  }
  return out;
}

double ExpDecay(double t, double time_constant) {
  if (t < 0.0) return 0.0;
  // Without a time constant the result is 0 even at t = 0, and the division is avoided.
  if (time_constant <= 0.0) return 0.0;
  return std::exp(-t / time_constant);
}

double Strike(double t, double attack, double time_constant) {
  if (t < 0.0) return 0.0;
  // With an attack of 0 this is skipped and the sound starts at its full level.
  if (t < attack) return t / attack;
  return ExpDecay(t - attack, time_constant);
}

}  // namespace engine::synth
