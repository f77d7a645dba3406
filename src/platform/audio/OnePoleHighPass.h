#pragma once

#include "platform/audio/OnePoleLowPass.h"

namespace engine::synth {

// What the matching one-pole low-pass takes away: removes rumble and DC below the cutoff.
class OnePoleHighPass {
 public:
  OnePoleHighPass(int sample_rate, double cutoff_hz);

  void SetCutoff(double cutoff_hz) { low_.SetCutoff(cutoff_hz); }
  float Process(float x) { return x - low_.Process(x); }

 private:
  OnePoleLowPass low_;
};

}  // namespace engine::synth
