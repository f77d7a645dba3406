#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Contour.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Pcm.h"

// Sound-design gestures that the recipes combine: air moving, bodies struck, voices, wood and
// water. Each returns a clip that peaks at 1; the recipe mixes them and masters the result.
namespace gatehold::content::gesture {

using engine::synth::Contour;
using engine::synth::Pcm;

inline constexpr int kRate = engine::synth::kDefaultSampleRate;

// Air rushing past a thrown thing: band-passed noise whose centre glides, swelling to a peak at
// `peak_at` of its length; `spin_hz` throbs it as a spinning blade passes the ear.
struct WhooshParams {
  double seconds;
  double center_from_hz;
  double center_to_hz;
  double q = 2.0;
  double peak_at = 0.4;
  double spin_hz = 0.0;
  double spin_depth = 0.0;
  std::uint32_t seed = 1;
};
Pcm Whoosh(const WhooshParams& params);

// A body struck: a sine that drops in pitch as it dies, with a noise click at its front.
struct ThudParams {
  double from_hz;
  double to_hz;
  double glide_seconds;
  double decay_seconds;
  double click = 0.2;
  std::uint32_t seed = 1;
};
Pcm Thud(const ThudParams& params);

// A short band of noise, struck and dying away; `brown` for dull, heavy material.
struct BurstParams {
  double center_hz;
  double q;
  double decay_seconds;
  double attack_seconds = 0.001;
  bool brown = false;
  std::uint32_t seed = 1;
};
Pcm NoiseBurst(const BurstParams& params);

// Something that rings when struck (metal, wood, glass): partials at ratios of a base pitch,
// each with its own decay. `strike` adds the noise of the blow itself.
struct Partial {
  double ratio;
  double decay_seconds;
  double gain;
};
Pcm Modal(double base_hz, const std::vector<Partial>& partials, double strike = 0.0,
          std::uint32_t seed = 1);

// A throat: a source at a pitch contour through vowel formants, with vibrato, roughness (a
// growl's random throb), breath noise, and a vowel that may glide from one set of formants to
// another.
struct Formant {
  double hz;
  double q;
  double gain = 1.0;
};
struct VocalParams {
  double seconds;
  Contour pitch_hz;
  std::vector<Formant> vowel_from = {};
  std::vector<Formant> vowel_to = {};  // empty: the vowel holds
  double attack = 0.02;
  double release = 0.15;
  double vibrato_hz = 0.0;
  double vibrato_depth = 0.0;  // share of the pitch
  double roughness = 0.0;      // 0..1
  double roughness_hz = 30.0;
  double breath = 0.1;  // 0..1, the share of noise in the source
  engine::synth::Waveform source = engine::synth::Waveform::kSaw;
  std::uint32_t seed = 1;
};
Pcm Vocal(const VocalParams& params);

// A bubble bursting from mud or water: a sine rising in pitch while it dies.
Pcm Bubble(double from_hz, double to_hz, double seconds);

// Wood under strain: stick-slip pulses at a contour of rates ringing resonances of the body.
struct CreakParams {
  double seconds;
  Contour rate_hz;
  std::vector<double> resonances_hz;
  double q = 12.0;
  std::uint32_t seed = 1;
};
Pcm Creak(const CreakParams& params);

// Random ticks (a burning fuse, debris, sparks) around a centre frequency.
Pcm Crackle(double seconds, double ticks_per_second, double center_hz, std::uint32_t seed);

}  // namespace gatehold::content::gesture
