/*
 * Sets an oscillator's starting phase and computes pitches, both glides between two frequencies
 * and equal-tempered notes.
 */
#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace engine::synth {

// Keeps only the fractional part of the start phase: 1.25 and -0.75 both begin at 0.25.
Oscillator::Oscillator(Waveform waveform, int sample_rate, double start_phase)
    : waveform_(waveform),
      sample_period_(1.0 / (sample_rate > 0 ? sample_rate : 44100)),
      phase_(start_phase - std::floor(start_phase)) {}

Sweep::Sweep(double start_hz, double end_hz, double seconds)
    : start_hz_(start_hz),
      end_hz_(end_hz),
      seconds_(seconds),
      log_ratio_(start_hz > 0.0 && end_hz > 0.0 ? std::log(end_hz / start_hz) : 0.0) {}

double Sweep::At(double t) const {
  if (seconds_ <= 0.0 || t >= seconds_) return end_hz_;
  if (t <= 0.0) return start_hz_;
  const double x = t / seconds_;
  // Equal times give equal ratios: from 100 to 400 Hz the midpoint is 200 Hz, where the linear
  // branch would give 250.
  if (log_ratio_ != 0.0) return start_hz_ * std::exp(log_ratio_ * x);
  return start_hz_ + (end_hz_ - start_hz_) * x;
}

double NoteToHz(double note) {
  return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace engine::synth
