#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Pcm.h"

namespace engine {

// Turns synthesised mono float samples into interleaved 16-bit stereo frames at the device's
// rate: resampled by linear interpolation when the rates differ, clipped to -1..1.
std::vector<std::int16_t> ToStereoInt16(const synth::Pcm& pcm, int device_rate);

}  // namespace engine
