#pragma once

#include "platform/audio/Pcm.h"

// Measures of a clip for tests and level checks.
namespace engine::synth {

float Peak(const Pcm& pcm);
double Rms(const Pcm& pcm);
double Mean(const Pcm& pcm);
// The loudest stretch: the largest RMS over consecutive windows of `window_seconds`. A better
// gauge of how loud a short effect sounds than the RMS of the whole clip with its quiet tail.
double LoudestWindowRms(const Pcm& pcm, double window_seconds);
// How the jump from the last sample back to the first compares with the mean step between
// neighbouring samples: about 1 for a seamless loop, far above for a click. 0 for a clip too
// short or too still to say.
double LoopClick(const Pcm& pcm);

}  // namespace engine::synth
