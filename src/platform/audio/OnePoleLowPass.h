#pragma once

namespace engine::synth {

// A gentle 6 dB per octave low-pass, cheap enough to retune every sample.
class OnePoleLowPass {
 public:
  OnePoleLowPass(int sample_rate, double cutoff_hz);

  void SetCutoff(double cutoff_hz);
  float Process(float x);

 private:
  double sample_rate_;
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

inline float OnePoleLowPass::Process(float x) {
  state_ += coefficient_ * (x - state_);
  return static_cast<float>(state_);
}

}  // namespace engine::synth
