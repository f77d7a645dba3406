#pragma once

#include <cstdint>

#include "platform/audio/Pcm.h"

// Helpers that combine and shape whole clips.
namespace engine::synth {

// Adds `clip` x `gain` into `into` starting `offset_seconds` in, growing `into` to fit. A clip
// of another sample rate is mixed sample for sample (callers keep one rate).
void MixAt(Pcm& into, const Pcm& clip, double offset_seconds, float gain = 1.0f);
void MixAtSample(Pcm& into, const Pcm& clip, std::int64_t offset, float gain = 1.0f);

// Adds `clip` into the loop `into` starting at sample `offset` and wraps what passes the end
// round to the start (as many times as needed), so that the loop joins without a click.
void MixWrapped(Pcm& into, const Pcm& clip, std::int64_t offset, float gain = 1.0f);

void Scale(Pcm& pcm, float gain);
// Linear ramps at the ends: keep clip edges from clicking.
void FadeIn(Pcm& pcm, double seconds);
void FadeOut(Pcm& pcm, double seconds);
// Subtracts the mean. Keeps a loop's join intact, as the same constant leaves both ends.
void RemoveDc(Pcm& pcm);
// Scales so that the largest magnitude is `peak`; a silent clip stays silent.
void NormalizePeak(Pcm& pcm, float peak);
// Drops the tail after the last sample louder than `threshold`: a long, inaudible decay only
// costs memory.
void TrimTail(Pcm& pcm, float threshold);
// Leaves samples below `knee` alone and bends louder ones smoothly towards `ceiling`, which no
// sample reaches. Works sample by sample, so it keeps a loop's join intact too.
void SoftLimit(Pcm& pcm, float knee, float ceiling);

}  // namespace engine::synth
