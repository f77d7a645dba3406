#pragma once

#include "platform/audio/Pcm.h"

// The last step of every recipe: clips are set to a loudness that fits their role, so that a UI
// click stays quiet beside an explosion, and no sample reaches full scale.
namespace gatehold::content {

// Loudness as PerceivedLoudness measures it.
namespace loudness {
inline constexpr double kClick = 0.06;
inline constexpr double kUi = 0.10;
inline constexpr double kExhale = 0.09;
inline constexpr double kThrow = 0.13;
inline constexpr double kFanfare = 0.15;
inline constexpr double kEnemy = 0.17;
inline constexpr double kHit = 0.19;
inline constexpr double kSting = 0.20;
inline constexpr double kBoss = 0.23;
inline constexpr double kExplosion = 0.32;
// Music is measured over the whole loop: it sits under the effects.
inline constexpr double kMusic = 0.08;
}  // namespace loudness

inline constexpr float kLimiterKnee = 0.75f;
inline constexpr float kCeiling = 0.95f;

// How loud a clip sounds on a phone's small speaker: the RMS of its loudest 50 ms (of the whole
// clip for a loop) with the lows that such a speaker cannot play filtered out first, so that a
// boom is levelled by what is heard of it.
double PerceivedLoudness(const engine::synth::Pcm& pcm, bool whole_clip = false);

// One-shot effect: DC and sub-sonic rumble removed, inaudible tail dropped, edges faded, scaled to
// `target`, then gently limited.
engine::synth::Pcm Finish(engine::synth::Pcm pcm, double target);
// Loop: as above but over the whole loop's RMS and without edge fades, which would click.
engine::synth::Pcm FinishLoop(engine::synth::Pcm pcm, double target);

}  // namespace gatehold::content
