#include "content/sounds/HeroSounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Gestures.h"
#include "content/sounds/Mastering.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleHighPass.h"
#include "platform/audio/OnePoleLowPass.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Pluck.h"
#include "platform/audio/ResonantFilter.h"

namespace gatehold::content {

namespace {

using namespace engine::synth;
using namespace gesture;

}  // namespace

// A heavy blade spinning end over end: a throbbing mid whoosh.
Pcm ThrowAxe() {
  Pcm pcm = Whoosh({.seconds = 0.45,
                    .center_from_hz = 900,
                    .center_to_hz = 380,
                    .q = 1.8,
                    .peak_at = 0.4,
                    .spin_hz = 13,
                    .spin_depth = 0.75,
                    .seed = 11});
  MixAt(pcm,
        Whoosh({.seconds = 0.4,
                .center_from_hz = 320,
                .center_to_hz = 200,
                .q = 1.2,
                .peak_at = 0.35,
                .seed = 12}),
        0.02, 0.5f);
  return Finish(pcm, loudness::kThrow);
}

// Maximus's javelin flies straight and fast: a thin, bright hiss that falls quickly.
Pcm ThrowJavelin() {
  Pcm pcm = Whoosh({.seconds = 0.28,
                    .center_from_hz = 2400,
                    .center_to_hz = 900,
                    .q = 2.5,
                    .peak_at = 0.3,
                    .seed = 13});
  MixAt(pcm,
        Whoosh({.seconds = 0.25,
                .center_from_hz = 600,
                .center_to_hz = 350,
                .q = 1.0,
                .peak_at = 0.3,
                .seed = 14}),
        0.0, 0.4f);
  return Finish(pcm, loudness::kThrow);
}

// The bow string's twang, then the arrow's high hiss.
Pcm ThrowArrow() {
  Pcm pcm = Pluck(165.0, 0.4, 0.75, 15);
  MixAt(pcm, Pluck(330.0, 0.25, 0.9, 16), 0.0, 0.3f);
  MixAt(pcm,
        Whoosh({.seconds = 0.22,
                .center_from_hz = 4200,
                .center_to_hz = 2500,
                .q = 2.0,
                .peak_at = 0.25,
                .seed = 17}),
        0.015, 0.8f);
  return Finish(pcm, loudness::kThrow);
}

// A magic orb leaves the hand: a rising shimmer of two voices a fifth apart, with sparks.
Pcm ThrowOrb() {
  Oscillator low(Waveform::kSine, gesture::kRate);
  Oscillator high(Waveform::kSine, gesture::kRate);
  Oscillator ring(Waveform::kTriangle, gesture::kRate);
  const Sweep rise{480.0, 1300.0, 0.45};
  Pcm pcm = Generate(0.55, [&](double t) {
    const double f = rise.At(t) * (1.0 + 0.02 * SineOfTurns(9.0 * t));
    const double shimmer =
        0.6 * low.Next(f) + 0.4 * high.Next(f * 1.5) + 0.15 * ring.Next(f * 3.01);
    return shimmer * Strike(t, 0.06, 0.18);
  });
  MixAt(pcm, Crackle(0.45, 90.0, 6500.0, 18), 0.05, 0.9f);
  return Finish(pcm, loudness::kThrow);
}

// Odi whirls his sling twice and lets the stone go: two swells of air, the snap of the pouch,
// and the stone's short hiss.
Pcm ThrowSling() {
  Pcm pcm = Whoosh({.seconds = 0.42,
                    .center_from_hz = 650,
                    .center_to_hz = 1100,
                    .q = 1.6,
                    .peak_at = 0.75,
                    .spin_hz = 5.5,
                    .spin_depth = 0.9,
                    .seed = 19});
  MixAt(pcm, NoiseBurst({.center_hz = 2500, .q = 2.0, .decay_seconds = 0.008, .seed = 20}), 0.4,
        0.7f);
  MixAt(pcm,
        Whoosh({.seconds = 0.2,
                .center_from_hz = 1600,
                .center_to_hz = 800,
                .q = 2.0,
                .peak_at = 0.2,
                .seed = 24}),
        0.4, 0.6f);
  return Finish(pcm, loudness::kThrow);
}

// A lit bomb tossed: the fuse hisses and spits over a soft lob.
Pcm ThrowBomb() {
  Noise noise(21);
  OnePoleHighPass thin(gesture::kRate, 2500.0);
  ResonantFilter hiss(gesture::kRate, 5200.0, 0.9);
  Pcm pcm = Generate(0.7, [&](double t) {
    const double flutter = 0.75 + 0.25 * SineOfTurns(23.0 * t);
    const double swell = std::min(1.0, t / 0.04) * (1.0 - 0.4 * t / 0.7);
    return 0.6 * flutter * swell * hiss.BandPass(thin.Process(noise.White()));
  });
  MixAt(pcm, Crackle(0.7, 60.0, 3000.0, 22), 0.0, 0.7f);
  MixAt(pcm,
        Whoosh({.seconds = 0.4,
                .center_from_hz = 700,
                .center_to_hz = 350,
                .q = 1.2,
                .peak_at = 0.4,
                .seed = 23}),
        0.0, 0.5f);
  return Finish(pcm, loudness::kThrow * 0.9);
}

// The axe bites: a chop of wood and a dull body blow.
Pcm HitAxe() {
  Pcm pcm = Thud({.from_hz = 180,
                  .to_hz = 80,
                  .glide_seconds = 0.08,
                  .decay_seconds = 0.07,
                  .click = 0.3,
                  .seed = 31});
  MixAt(pcm, NoiseBurst({.center_hz = 1400, .q = 1.5, .decay_seconds = 0.025, .seed = 32}), 0.0,
        1.2f);
  MixAt(pcm, Modal(320.0, {{1.0, 0.05, 1.0}, {2.31, 0.035, 0.6}, {4.12, 0.02, 0.35}}, 0.3, 33), 0.0,
        0.5f);
  return Finish(pcm, loudness::kHit);
}

// A sling stone strikes: the hard knock of stone, a sharp crack over a light thump.
Pcm HitSling() {
  Pcm pcm = NoiseBurst({.center_hz = 2800, .q = 3.0, .decay_seconds = 0.018, .seed = 34});
  MixAt(pcm, NoiseBurst({.center_hz = 2100, .q = 4.0, .decay_seconds = 0.014, .seed = 35}), 0.009,
        0.8f);
  MixAt(pcm, NoiseBurst({.center_hz = 3600, .q = 4.0, .decay_seconds = 0.01, .seed = 36}), 0.02,
        0.5f);
  MixAt(pcm,
        Thud({.from_hz = 220,
              .to_hz = 120,
              .glide_seconds = 0.04,
              .decay_seconds = 0.03,
              .click = 0.1,
              .seed = 37}),
        0.0, 0.45f);
  MixAt(pcm, Modal(950.0, {{1.0, 0.02, 1.0}, {1.73, 0.015, 0.6}, {2.91, 0.01, 0.4}}, 0.3, 30), 0.0,
        0.7f);
  return Finish(pcm, loudness::kHit);
}

// The arrow thwacks home: a short knock with a quiver of the shaft.
Pcm HitArrow() {
  Pcm pcm = NoiseBurst({.center_hz = 1800, .q = 2.0, .decay_seconds = 0.01, .seed = 38});
  MixAt(pcm,
        Thud({.from_hz = 260,
              .to_hz = 140,
              .glide_seconds = 0.04,
              .decay_seconds = 0.035,
              .click = 0.2,
              .seed = 39}),
        0.0, 0.9f);
  Oscillator shaft(Waveform::kTriangle, gesture::kRate);
  MixAt(pcm,
        Generate(0.25,
                 [&](double t) {
                   return 0.25 * shaft.Next(420.0) * SineOfTurns(31.0 * t) * ExpDecay(t, 0.06);
                 }),
        0.005);
  return Finish(pcm, loudness::kHit * 0.9);
}

// The orb bursts: an electric zap that falls fast, with crackling sparks.
Pcm HitOrb() {
  Oscillator zap(Waveform::kSaw, gesture::kRate);
  Oscillator buzz(Waveform::kSquare, gesture::kRate);
  ResonantFilter edge(gesture::kRate, 2000.0, 3.0);
  const Sweep fall{2400.0, 160.0, 0.25};
  int sample = 0;
  Pcm pcm = Generate(0.4, [&](double t) {
    const double f = fall.At(t);
    if (sample++ % 16 == 0) edge.Tune(f * 2.0, 3.0);
    const double raw = zap.Next(f) * (0.6 + 0.4 * buzz.Next(57.0));
    return edge.BandPass(static_cast<float>(raw)) * Strike(t, 0.002, 0.09);
  });
  MixAt(pcm, Crackle(0.3, 200.0, 5000.0, 40), 0.0, 1.2f);
  return Finish(pcm, loudness::kHit);
}

// The javelin sinks in: a heavy thunk of wood and the shaft quivering after it.
Pcm HitJavelin() {
  Pcm pcm = Thud({.from_hz = 170,
                  .to_hz = 80,
                  .glide_seconds = 0.06,
                  .decay_seconds = 0.07,
                  .click = 0.4,
                  .seed = 41});
  MixAt(pcm, NoiseBurst({.center_hz = 700, .q = 1.0, .decay_seconds = 0.03, .seed = 42}), 0.0,
        0.8f);
  Oscillator shaft(Waveform::kTriangle, gesture::kRate);
  MixAt(pcm,
        Generate(0.45,
                 [&](double t) {
                   return shaft.Next(150.0) * (0.6 + 0.4 * SineOfTurns(17.0 * t)) *
                          ExpDecay(t, 0.12);
                 }),
        0.01, 0.35f);
  return Finish(pcm, loudness::kHit * 1.1);
}

// The bomb goes off: a sub thump under a roar of noise that darkens as it dies, then debris.
Pcm HitBomb() {
  Noise noise(44);
  ResonantFilter roar(gesture::kRate, 4000.0, 0.7);
  const Sweep darken{5000.0, 300.0, 1.1};
  int sample = 0;
  Pcm pcm = Generate(1.8, [&](double t) {
    if (sample++ % 16 == 0) roar.Tune(darken.At(t), 0.7);
    const double source = 0.6 * noise.White() + 0.8 * noise.Brown();
    const double body = Strike(t, 0.003, 0.22) + 0.35 * ExpDecay(t, 0.7);
    return roar.LowPass(static_cast<float>(source)) * body;
  });
  MixAt(pcm,
        Thud({.from_hz = 100,
              .to_hz = 45,
              .glide_seconds = 0.3,
              .decay_seconds = 0.25,
              .click = 0.5,
              .seed = 45}),
        0.0, 0.8f);
  MixAt(pcm, NoiseBurst({.center_hz = 900, .q = 0.8, .decay_seconds = 0.12, .seed = 50}), 0.0,
        1.6f);
  MixAt(pcm, Crackle(0.9, 40.0, 2500.0, 46), 0.25, 0.8f);
  return Finish(pcm, loudness::kExplosion);
}

// An out-of-breath hero: a short catch of breath, then a long tired "haaah".
Pcm HeroExhausted() {
  Pcm pcm = Vocal({.seconds = 0.25,
                   .pitch_hz = Contour(200.0),
                   .vowel_from = {{1800, 4}, {2800, 5, 0.6}},
                   .attack = 0.06,
                   .release = 0.12,
                   .breath = 1.0,
                   .seed = 47});
  Scale(pcm, 0.45f);
  MixAt(pcm,
        Vocal({.seconds = 1.1,
               .pitch_hz = Contour({{0.0, 150.0}, {1.1, 105.0}}),
               .vowel_from = {{750, 4}, {1200, 5, 0.8}, {2500, 6, 0.4}},
               .vowel_to = {{600, 4}, {1000, 5, 0.6}, {2300, 6, 0.2}},
               .attack = 0.12,
               .release = 0.75,
               .breath = 0.85,
               .seed = 48}),
        0.32);
  return Finish(pcm, loudness::kExhale);
}

}  // namespace gatehold::content
