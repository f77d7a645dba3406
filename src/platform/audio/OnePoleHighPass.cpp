/*
 * Hands rate and cutoff to the inner low-pass, whose output Process subtracts.
 */
#include "platform/audio/OnePoleHighPass.h"

namespace engine::synth {

OnePoleHighPass::OnePoleHighPass(int sample_rate, double cutoff_hz)
    : low_(sample_rate, cutoff_hz) {}

}  // namespace engine::synth
