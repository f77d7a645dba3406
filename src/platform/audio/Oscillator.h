#pragma once

#include <cmath>
#include <numbers>

namespace engine::synth {

enum class Waveform { kSine, kSquare, kSaw, kTriangle };

// sin(2 pi turns), by a polynomial good to a few millionths: oscillators call it every sample,
// where the library sine would dominate the cost of rendering.
inline double SineOfTurns(double turns) {
  double q = turns;
  if (q < 0.0 || q >= 1.0) q -= std::floor(q);
  // Fold onto a quarter wave, where the odd Taylor series to the ninth power is within 4e-6.
  if (q >= 0.5) q -= 1.0;
  if (q > 0.25) q = 0.5 - q;
  if (q < -0.25) q = -0.5 - q;
  const double a = 2.0 * std::numbers::pi * q;
  const double a2 = a * a;
  return a * (1.0 + a2 * (-1.0 / 6.0 +
                          a2 * (1.0 / 120.0 + a2 * (-1.0 / 5040.0 + a2 * (1.0 / 362880.0)))));
}

// A phase-accumulating oscillator. The frequency is given per sample, so a changing frequency
// sweeps the pitch without phase jumps. Square and saw are band-limited (polyBLEP) so that high
// notes do not fold back into harsh aliases. Every waveform starts at its zero crossing, rising,
// except the square, which starts high.
class Oscillator {
 public:
  Oscillator(Waveform waveform, int sample_rate, double start_phase = 0.0);

  // Called for every sample, so it is defined below where the compiler can inline it.
  float Next(double frequency_hz);
  double Phase() const { return phase_; }

 private:
  // Residual that smooths a unit step at phase 0 over one sample on either side.
  static double PolyBlep(double phase, double step);

  Waveform waveform_;
  double sample_period_;
  double phase_;
};

// An exponential pitch glide from `start_hz` to `end_hz` over `seconds`, holding `end_hz` after
// (linear when either end is not above zero).
class Sweep {
 public:
  Sweep(double start_hz, double end_hz, double seconds);

  double At(double t) const;

 private:
  double start_hz_;
  double end_hz_;
  double seconds_;
  double log_ratio_;
};

// Equal-tempered pitch: note 69 is A at 440 Hz.
double NoteToHz(double note);

inline double Oscillator::PolyBlep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

inline float Oscillator::Next(double frequency_hz) {
  const double step = std::fabs(frequency_hz) * sample_period_;
  const double half = phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5;
  double value = 0.0;
  switch (waveform_) {
    case Waveform::kSine:
      value = SineOfTurns(phase_);
      break;
    case Waveform::kSquare:
      value = phase_ < 0.5 ? 1.0 : -1.0;
      if (step > 0.0) value += PolyBlep(phase_, step) - PolyBlep(half, step);
      break;
    case Waveform::kSaw:
      value = 2.0 * half - 1.0;
      if (step > 0.0) value -= PolyBlep(half, step);
      break;
    case Waveform::kTriangle:
      if (phase_ < 0.25) {
        value = 4.0 * phase_;
      } else if (phase_ < 0.75) {
        value = 2.0 - 4.0 * phase_;
      } else {
        value = 4.0 * phase_ - 4.0;
      }
      break;
  }
  // A step of a whole cycle or more only happens above the sample rate; fold it the slow way.
  phase_ += step;
  if (phase_ >= 1.0) phase_ = step < 1.0 ? phase_ - 1.0 : phase_ - std::floor(phase_);
  return static_cast<float>(value);
}

}  // namespace engine::synth
