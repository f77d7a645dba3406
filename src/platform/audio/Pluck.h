#pragma once

#include <cstdint>

#include "platform/audio/Pcm.h"

namespace engine::synth {

// A plucked string (a noise burst circulating in a damped delay line): harp and bow-string
// sounds. `brightness` 0..1 sets how long the upper partials ring; `seconds` is the whole clip,
// faded to silence at its end.
Pcm Pluck(double frequency_hz, double seconds, double brightness, std::uint32_t seed,
          int sample_rate = kDefaultSampleRate);

}  // namespace engine::synth
