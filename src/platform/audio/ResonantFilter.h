#pragma once

namespace engine::synth {

// A state-variable filter (trapezoidal, stable while it is retuned every sample) with low,
// band and high outputs. The band output has unity gain at the centre whatever the Q, so a
// narrow band only narrows, it does not get louder; the low output peaks by Q at the cutoff.
class ResonantFilter {
 public:
  struct Taps {
    float low;
    float band;
    float high;
  };

  ResonantFilter(int sample_rate, double center_hz, double q);

  void Tune(double center_hz, double q);
  Taps Process(float x);
  float BandPass(float x) { return Process(x).band; }
  float LowPass(float x) { return Process(x).low; }

 private:
  double sample_rate_;
  double k_ = 1.0;
  double a1_ = 0.0;
  double a2_ = 0.0;
  double a3_ = 0.0;
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

inline ResonantFilter::Taps ResonantFilter::Process(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  const double high = x - k_ * v1 - v2;
  return {static_cast<float>(v2), static_cast<float>(k_ * v1), static_cast<float>(high)};
}

}  // namespace engine::synth
