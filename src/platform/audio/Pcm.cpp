/*
 * Converts between seconds and sample counts and allocates silent buffers, treating a rate of zero
 * or less as no sound.
 */
#include "platform/audio/Pcm.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

double Pcm::Seconds() const {
  if (sample_rate <= 0) return 0.0;
  return static_cast<double>(samples.size()) / sample_rate;
}

std::int64_t SampleCount(double seconds, int sample_rate) {
  // The negated comparison also sends NaN to 0, which `seconds <= 0.0` would let through.
  if (!(seconds > 0.0) || sample_rate <= 0) return 0;
  return static_cast<std::int64_t>(std::llround(seconds * sample_rate));
}

Pcm Silence(double seconds, int sample_rate) {
  Pcm pcm;
  pcm.sample_rate = sample_rate;
  pcm.samples.assign(static_cast<std::size_t>(SampleCount(seconds, sample_rate)), 0.0f);
  return pcm;
}

}  // namespace engine::synth
