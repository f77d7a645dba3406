#pragma once

#include <vector>

namespace engine::synth {

// Attack-decay-sustain-release for a note held for a gate time. The attack rises linearly from 0
// to 1, the decay falls exponentially towards the sustain level (within 2% after `decay`), and
// the release falls from wherever the gate closed to exactly 0, so a note never ends on a step.
class Envelope {
 public:
  Envelope(double attack, double decay, double sustain, double release);

  double At(double t, double gate) const;
  // When the note has fully died away.
  double Length(double gate) const { return gate + release_; }
  // At() for every sample of Length(gate), by recursion rather than an exponential per sample:
  // instruments multiply by it.
  std::vector<float> Render(double gate, int sample_rate) const;

 private:
  double Held(double t) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

// e^(-t / time_constant): the natural fall of a struck or plucked sound.
double ExpDecay(double t, double time_constant);

// A percussive shape: a short linear rise over `attack`, then ExpDecay.
double Strike(double t, double attack, double time_constant);

}  // namespace engine::synth
