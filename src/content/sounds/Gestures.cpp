/*
 * Renders short sound gestures from parameter structs as clips normalised to a peak of 1. A
 * gesture sets up its oscillators, filters, noise and decay shapes as locals, then hands Generate
 * a function that works out one sample at time t. Those locals carry state from one sample to the
 * next, so the code relies on being called once per sample in time order. Seeds come in with the
 * parameters, so the same input gives the same clip. Loudness between gestures is left to the
 * recipes that mix them.
 */
#include "content/sounds/Gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Decay.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleHighPass.h"
#include "platform/audio/OnePoleLowPass.h"
#include "platform/audio/ResonantFilter.h"

namespace gatehold::content::gesture {

namespace {

using namespace engine::synth;

// Filters that glide are retuned every few samples: a retune costs a tangent.
constexpr int kRetuneEvery = 16;
// How long a decaying sound is kept: e^-7 is about -60 dB.
constexpr double kTailDecays = 7.0;
// Partials of a ringing body are cut at e^-5 (-43 dB): the mastering trims and fades the rest.
constexpr double kRingDecays = 5.0;

// Smooth random values in 0..1 that move to a new target `rate_hz` times a second: the throb of
// a growl, the wobble of a flutter.
class Jitter {
 public:
  // Draws both ends of the first segment up front, so the first call to Next already has a target
  // to move to.
  Jitter(std::uint32_t seed, double rate_hz) : noise_(seed), step_(rate_hz / kRate) {
    from_ = noise_.Uniform(0.0, 1.0);
    to_ = noise_.Uniform(0.0, 1.0);
  }
  double Next() {
    position_ += step_;
    // Carries the overshoot into the next segment instead of resetting to zero, so the average
    // rate stays at rate_hz.
    if (position_ >= 1.0) {
      position_ -= 1.0;
      from_ = to_;
      to_ = noise_.Uniform(0.0, 1.0);
    }
    // A half cosine: position 0 gives blend 0, 0.5 gives 0.5 and 1 gives 1, with a flat slope at
    // both ends, so segments join without a corner.
    const double blend = 0.5 - 0.5 * SineOfTurns(0.5 * position_ + 0.25);
    return from_ + (to_ - from_) * blend;
  }

 private:
  Noise noise_;
  double step_;
  double position_ = 0.0;
  double from_;
  double to_;
};

// Every gesture peaks at 1, so that a recipe's mixing gains read as relative levels.
Pcm Normalized(Pcm pcm) {
  NormalizePeak(pcm, 1.0f);
  return pcm;
}

// Moves by equal ratios when both ends are positive, which the ear hears as an even glide: 900 to
// 380 is about 585 halfway, not 640. A zero or negative end has no usable ratio and falls back to
// a straight line, which formant gains may need.
double Glide(double from, double to, double x) {
  if (from > 0.0 && to > 0.0) return from * std::pow(to / from, x);
  return from + (to - from) * x;
}

}  // namespace

Pcm Whoosh(const WhooshParams& params) {
  Noise noise(params.seed);
  ResonantFilter band(kRate, params.center_from_hz, params.q);
  // Keeps both divisors in the rise below away from zero, even for a peak asked for at the very
  // start or end.
  const double peak_at = std::clamp(params.peak_at, 0.05, 0.95);
  int sample = 0;
  return Normalized(Generate(params.seconds, [&](double t) {
    const double x = t / params.seconds;
    if (sample++ % kRetuneEvery == 0) {
      band.Tune(Glide(params.center_from_hz, params.center_to_hz, x), params.q);
    }
    // With the peak at 0.4, x = 0.2 and x = 0.7 both give a rise of 0.5, which squaring turns into
    // a swell of 0.25.
    const double rise = x < peak_at ? x / peak_at : (1.0 - x) / (1.0 - peak_at);
    const double swell = rise * rise;
    const double spin =
        1.0 - params.spin_depth * (0.5 + 0.5 * SineOfTurns(params.spin_hz * t + 0.25));
    return swell * spin * band.BandPass(noise.White());
  }));
}

Pcm Thud(const ThudParams& params) {
  Oscillator body(Waveform::kSine, kRate);
  Oscillator knock(Waveform::kSine, kRate);
  Noise noise(params.seed);
  OnePoleLowPass dull(kRate, 3000.0);
  const Sweep drop{params.from_hz, params.to_hz, params.glide_seconds};
  Decay body_shape(0.001, params.decay_seconds, kRate);
  Decay knock_shape(0.0, params.decay_seconds * 0.5, kRate);
  Decay click_shape(0.0, 0.004, kRate);
  // The length follows the decay: 0.07 s gives a clip of 0.49 s.
  return Normalized(Generate(params.decay_seconds * kTailDecays, [&](double t) {
    // The overtone is what a small speaker plays of a low blow.
    const double f = drop.At(t);
    // The overtone passes through its own shape and then the body's, so it dies well before the
    // fundamental.
    const double tone =
        (body.Next(f) + 0.5 * knock.Next(2.3 * f) * knock_shape.Next()) * body_shape.Next();
    return tone + params.click * dull.Process(noise.White()) * click_shape.Next();
  }));
}

Pcm NoiseBurst(const BurstParams& params) {
  Noise noise(params.seed);
  ResonantFilter band(kRate, params.center_hz, params.q);
  const double seconds = params.attack_seconds + params.decay_seconds * kTailDecays;
  Decay shape(params.attack_seconds, params.decay_seconds, kRate);
  return Normalized(Generate(seconds, [&](double) {
    const float source = params.brown ? noise.Brown() : noise.White();
    return band.BandPass(source) * shape.Next();
  }));
}

Pcm Modal(double base_hz, const std::vector<Partial>& partials, double strike, std::uint32_t seed) {
  // The floor keeps the clip from having zero length when there are no partials: it then lasts
  // 0.05 s and holds just the strike noise.
  double longest = 0.01;
  for (const Partial& partial : partials) longest = std::max(longest, partial.decay_seconds);
  std::vector<Oscillator> oscillators;
  std::vector<Decay> shapes;
  oscillators.reserve(partials.size());
  shapes.reserve(partials.size());
  for (std::size_t i = 0; i < partials.size(); ++i) {
    // Partials start at different phases, as the modes of a real body do.
    oscillators.emplace_back(Waveform::kSine, kRate, 0.137 * static_cast<double>(i));
    shapes.emplace_back(0.0005, partials[i].decay_seconds, kRate);
  }
  Noise noise(seed);
  OnePoleHighPass bright(kRate, 1500.0);
  Decay blow(0.0, 0.006, kRate);
  return Normalized(Generate(longest * kRingDecays, [&](double) {
    double sum = 0.0;
    for (std::size_t i = 0; i < partials.size(); ++i) {
      const Partial& partial = partials[i];
      sum += partial.gain * oscillators[i].Next(base_hz * partial.ratio) * shapes[i].Next();
    }
    return sum + strike * bright.Process(noise.White()) * blow.Next();
  }));
}

Pcm Vocal(const VocalParams& params) {
  Oscillator throat(params.source, kRate);
  Noise breath(params.seed);
  // The offset seed keeps the throb from following the same random sequence as the breath.
  Jitter throb(params.seed + 101, params.roughness_hz);
  std::vector<ResonantFilter> formants;
  formants.reserve(params.vowel_from.size());
  std::vector<double> gains;
  for (const Formant& formant : params.vowel_from) {
    formants.emplace_back(kRate, formant.hz, formant.q);
    gains.push_back(formant.gain);
  }
  // A target vowel with a different number of formants is ignored, which also keeps the paired
  // indexing below in range.
  const bool glides = params.vowel_to.size() == params.vowel_from.size();
  const Envelope envelope(params.attack, 0.0, 1.0, params.release);
  // Starts the release early enough to end with the clip: 1.1 s with a 0.75 s release holds until
  // 0.35 s. A release longer than the clip starts at once.
  const double gate = std::max(0.0, params.seconds - params.release);
  int sample = 0;
  return Normalized(Generate(params.seconds, [&](double t) {
    const double x = t / params.seconds;
    if (glides && sample % kRetuneEvery == 0) {
      for (std::size_t i = 0; i < formants.size(); ++i) {
        formants[i].Tune(Glide(params.vowel_from[i].hz, params.vowel_to[i].hz, x),
                         params.vowel_from[i].q);
        gains[i] = Glide(params.vowel_from[i].gain, params.vowel_to[i].gain, x);
      }
    }
    ++sample;
    const double vibrato = 1.0 + params.vibrato_depth * SineOfTurns(params.vibrato_hz * t);
    const double source = (1.0 - params.breath) * throat.Next(params.pitch_hz.At(t) * vibrato) +
                          params.breath * breath.White();
    double voiced = 0.0;
    for (std::size_t i = 0; i < formants.size(); ++i) {
      voiced += gains[i] * formants[i].BandPass(static_cast<float>(source));
    }
    const double rough = 1.0 - params.roughness * throb.Next();
    return envelope.At(t, gate) * rough * voiced;
  }));
}

Pcm Bubble(double from_hz, double to_hz, double seconds) {
  Oscillator body(Waveform::kSine, kRate);
  const Sweep rise{from_hz, to_hz, seconds};
  return Normalized(Generate(seconds, [&](double t) {
    // The straight fade reaches zero at the end, so the clip can stop there without a click.
    const double tail = 1.0 - t / seconds;
    return body.Next(rise.At(t)) * Strike(t, 0.004, seconds / 4.0) * tail;
  }));
}

Pcm Creak(const CreakParams& params) {
  Noise noise(params.seed);
  std::vector<ResonantFilter> body;
  body.reserve(params.resonances_hz.size());
  for (double hz : params.resonances_hz) body.emplace_back(kRate, hz, params.q);
  double next_pulse = 0.0;
  // Short creaks get shorter fades, so the two never overlap: 0.1 s gives 0.025 s at each end.
  const double edge = std::min(0.05, params.seconds * 0.25);
  return Normalized(Generate(params.seconds, [&](double t) {
    float pulse = 0.0f;
    if (t >= next_pulse) {
      pulse = static_cast<float>(noise.Uniform(0.5, 1.0));
      // At a rate of 20 the gap is 40 to 60 ms. The floor of 1 prevents division by zero and keeps
      // a pause under about 1.2 s.
      next_pulse = t + noise.Uniform(0.8, 1.2) / std::max(1.0, params.rate_hz.At(t));
    }
    double ring = 0.0;
    for (ResonantFilter& resonance : body) ring += resonance.BandPass(pulse);
    const double fade = std::min({1.0, t / edge, (params.seconds - t) / edge});
    return fade * ring;
  }));
}

Pcm Crackle(double seconds, double ticks_per_second, double center_hz, std::uint32_t seed) {
  Noise noise(seed);
  ResonantFilter band(kRate, center_hz, 1.0);
  // A chance per sample, so the count varies: 90 ticks a second over 0.45 s averages about 40.
  const double chance = ticks_per_second / kRate;
  double level = 0.0;
  const double fall = std::exp(-1.0 / (0.0006 * kRate));
  return Normalized(Generate(seconds, [&](double) {
    // A new tick replaces the old level instead of adding to it, so crowded ticks cannot pile up.
    if (noise.Uniform(0.0, 1.0) < chance) level = noise.Uniform(0.3, 1.0);
    level *= fall;
    return band.BandPass(static_cast<float>(level * noise.White()));
  }));
}

}  // namespace gatehold::content::gesture
