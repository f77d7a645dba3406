#include "content/sounds/EnemySounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/Gestures.h"
#include "content/sounds/Mastering.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/ResonantFilter.h"

namespace gatehold::content {

namespace {

using namespace engine::synth;
using namespace gesture;

// A clack of dry bone: a bright, quickly dying knock.
Pcm BoneClack(double base_hz, std::uint32_t seed) {
  return Modal(base_hz, {{1.0, 0.025, 1.0}, {1.62, 0.018, 0.6}, {2.93, 0.012, 0.4}}, 0.6, seed);
}

// A hoof on hard ground: a knock of horn over a short thump.
Pcm Hoof(double pitch, std::uint32_t seed) {
  Pcm pcm = NoiseBurst({.center_hz = 900 * pitch, .q = 2.0, .decay_seconds = 0.014, .seed = seed});
  MixAt(pcm,
        Thud({.from_hz = 190 * pitch,
              .to_hz = 90 * pitch,
              .glide_seconds = 0.03,
              .decay_seconds = 0.04,
              .click = 0.1,
              .seed = seed + 1}),
        0.0, 0.8f);
  MixAt(pcm, Modal(620.0 * pitch, {{1.0, 0.03, 1.0}, {2.4, 0.02, 0.5}}, 0.0, seed + 2), 0.0, 0.3f);
  return pcm;
}

// A raven's harsh, nasal call.
Pcm Caw(double from_hz, double to_hz, double seconds, double roughness, std::uint32_t seed) {
  return Vocal(
      {.seconds = seconds,
       .pitch_hz = Contour({{0.0, from_hz}, {seconds * 0.3, from_hz * 1.06}, {seconds, to_hz}}),
       .vowel_from = {{1300, 5}, {2600, 6, 0.7}, {3500, 7, 0.3}},
       .vowel_to = {{1100, 5}, {2300, 6, 0.6}, {3300, 7, 0.2}},
       .attack = 0.015,
       .release = seconds * 0.4,
       .roughness = roughness,
       .roughness_hz = 70,
       .breath = 0.2,
       .seed = seed});
}

}  // namespace

// The crab-goblin's great claw swings and snaps shut on the wall: a swipe, a chitin snap and a
// scrape.
Pcm ClawAttack() {
  Pcm pcm = Whoosh({.seconds = 0.2,
                    .center_from_hz = 3000,
                    .center_to_hz = 1300,
                    .q = 2.0,
                    .peak_at = 0.35,
                    .seed = 51});
  MixAt(pcm, Modal(2300.0, {{1.0, 0.012, 1.0}, {1.52, 0.01, 0.7}, {2.8, 0.006, 0.4}}, 0.6, 52),
        0.07, 1.0f);
  for (int scrape = 0; scrape < 3; ++scrape) {
    MixAt(pcm,
          NoiseBurst({.center_hz = 4200.0 - 300.0 * scrape,
                      .q = 4.0,
                      .decay_seconds = 0.012,
                      .seed = static_cast<std::uint32_t>(53 + scrape)}),
          0.09 + 0.02 * scrape, 0.5f);
  }
  return Finish(pcm, loudness::kEnemy);
}

// A clawed imp squeals and drops.
Pcm ClawDeath() {
  Pcm pcm = Vocal({.seconds = 0.5,
                   .pitch_hz = Contour({{0.0, 900.0}, {0.1, 1100.0}, {0.5, 320.0}}),
                   .vowel_from = {{1000, 6}, {2400, 8, 0.6}},
                   .attack = 0.01,
                   .release = 0.2,
                   .vibrato_hz = 14,
                   .vibrato_depth = 0.03,
                   .roughness = 0.3,
                   .breath = 0.15,
                   .seed = 55});
  MixAt(pcm,
        Thud({.from_hz = 160,
              .to_hz = 70,
              .glide_seconds = 0.06,
              .decay_seconds = 0.06,
              .click = 0.3,
              .seed = 56}),
        0.4, 0.8f);
  return Finish(pcm, loudness::kEnemy);
}

// A skeleton thrusts its rusty sword: bones clack over the swish, and the old blade rings dully.
Pcm SkeletonAttack() {
  Pcm pcm = Whoosh({.seconds = 0.22,
                    .center_from_hz = 1500,
                    .center_to_hz = 700,
                    .q = 1.5,
                    .peak_at = 0.5,
                    .seed = 57});
  Scale(pcm, 0.5f);
  MixAt(pcm, BoneClack(1700.0, 58), 0.05);
  MixAt(pcm, BoneClack(2100.0, 59), 0.16, 0.8f);
  MixAt(pcm, Modal(3100.0, {{1.0, 0.05, 1.0}, {1.41, 0.04, 0.6}, {2.63, 0.025, 0.4}}, 0.3, 60),
        0.18, 0.35f);
  return Finish(pcm, loudness::kEnemy);
}

// A skeleton falls apart: a rattle of bones thinning out, and the skull landing last.
Pcm SkeletonDeath() {
  Noise chance(60);
  Pcm pcm = Silence(1.1);
  double at = 0.0;
  for (int bone = 0; bone < 18 && at < 0.9; ++bone) {
    MixAt(pcm, BoneClack(chance.Uniform(1200.0, 2700.0), 61 + static_cast<std::uint32_t>(bone)), at,
          static_cast<float>(chance.Uniform(0.4, 1.0)));
    at += chance.Uniform(0.015, 0.03) + 0.004 * bone;
  }
  MixAt(pcm,
        Thud({.from_hz = 220,
              .to_hz = 110,
              .glide_seconds = 0.04,
              .decay_seconds = 0.05,
              .click = 0.3,
              .seed = 80}),
        0.55, 0.7f);
  return Finish(pcm, loudness::kEnemy);
}

// The kentavr rears and thrusts its spear: the thrust's swish, clip, clop, and a heavy stamp.
Pcm KentavrAttack() {
  Pcm pcm = Whoosh({.seconds = 0.25,
                    .center_from_hz = 1800,
                    .center_to_hz = 800,
                    .q = 2.0,
                    .peak_at = 0.4,
                    .seed = 80});
  Scale(pcm, 0.5f);
  MixAt(pcm, Hoof(1.0, 81), 0.0);
  MixAt(pcm, Hoof(1.12, 84), 0.13, 0.8f);
  MixAt(pcm, Hoof(0.85, 87), 0.27, 1.0f);
  MixAt(pcm,
        Thud({.from_hz = 140,
              .to_hz = 65,
              .glide_seconds = 0.08,
              .decay_seconds = 0.1,
              .click = 0.3,
              .seed = 90}),
        0.27, 0.9f);
  return Finish(pcm, loudness::kEnemy);
}

// The kentavr's whinny, shaking and falling, then its body hits the ground.
Pcm KentavrDeath() {
  Pcm pcm = Vocal({.seconds = 0.9,
                   .pitch_hz = Contour({{0.0, 650.0}, {0.15, 1050.0}, {0.5, 850.0}, {0.9, 450.0}}),
                   .vowel_from = {{800, 5}, {1800, 7, 0.6}, {2800, 8, 0.3}},
                   .vowel_to = {{650, 5}, {1500, 7, 0.5}, {2600, 8, 0.2}},
                   .attack = 0.03,
                   .release = 0.3,
                   .vibrato_hz = 11,
                   .vibrato_depth = 0.06,
                   .roughness = 0.35,
                   .roughness_hz = 40,
                   .breath = 0.2,
                   .seed = 91});
  MixAt(pcm, Hoof(0.8, 92), 0.8, 0.7f);
  MixAt(pcm,
        Thud({.from_hz = 120,
              .to_hz = 55,
              .glide_seconds = 0.1,
              .decay_seconds = 0.14,
              .click = 0.4,
              .seed = 95}),
        0.9, 1.0f);
  return Finish(pcm, loudness::kEnemy);
}

// The tree beast bends back with a creak and knocks its wooden fist on the wall.
Pcm TreeBeastAttack() {
  Pcm pcm = Creak({.seconds = 0.4,
                   .rate_hz = Contour({{0.0, 45.0}, {0.4, 25.0}}),
                   .resonances_hz = {450.0, 1150.0},
                   .seed = 96});
  MixAt(pcm, Modal(210.0, {{1.0, 0.08, 1.0}, {2.4, 0.05, 0.6}, {3.9, 0.03, 0.35}}, 0.4, 97), 0.38,
        1.2f);
  MixAt(pcm, NoiseBurst({.center_hz = 500, .q = 1.5, .decay_seconds = 0.03, .seed = 98}), 0.38,
        0.8f);
  return Finish(pcm, loudness::kEnemy);
}

// The tree beast falls: a long, slowing creak, a snap, and the crash of its trunk.
Pcm TreeBeastDeath() {
  Pcm pcm = Creak({.seconds = 0.85,
                   .rate_hz = Contour({{0.0, 32.0}, {0.85, 11.0}}),
                   .resonances_hz = {380.0, 950.0, 1700.0},
                   .seed = 99});
  MixAt(pcm, NoiseBurst({.center_hz = 2000, .q = 0.8, .decay_seconds = 0.03, .seed = 100}), 0.82,
        1.4f);
  MixAt(pcm,
        NoiseBurst({.center_hz = 500, .q = 0.7, .decay_seconds = 0.25, .brown = true, .seed = 101}),
        0.9, 1.6f);
  MixAt(pcm,
        Thud({.from_hz = 110,
              .to_hz = 55,
              .glide_seconds = 0.1,
              .decay_seconds = 0.15,
              .click = 0.4,
              .seed = 102}),
        0.9, 1.0f);
  return Finish(pcm, loudness::kEnemy);
}

// The raven dives with a caw.
Pcm RavenAttack() {
  Pcm pcm = Caw(620.0, 540.0, 0.3, 0.6, 103);
  MixAt(pcm,
        Whoosh({.seconds = 0.18,
                .center_from_hz = 1800,
                .center_to_hz = 900,
                .q = 1.5,
                .peak_at = 0.6,
                .spin_hz = 16,
                .spin_depth = 0.6,
                .seed = 104}),
        0.15, 0.5f);
  return Finish(pcm, loudness::kEnemy);
}

// Two caws, the second strangled, over a flutter of falling wings.
Pcm RavenDeath() {
  Pcm pcm = Caw(640.0, 560.0, 0.25, 0.6, 105);
  MixAt(pcm, Caw(540.0, 300.0, 0.4, 0.85, 106), 0.3, 0.9f);
  MixAt(pcm,
        Whoosh({.seconds = 0.45,
                .center_from_hz = 1600,
                .center_to_hz = 800,
                .q = 1.2,
                .peak_at = 0.3,
                .spin_hz = 18,
                .spin_depth = 0.9,
                .seed = 107}),
        0.2, 0.6f);
  return Finish(pcm, loudness::kEnemy);
}

// The werevolf growls deep in its throat and strikes.
Pcm WerevolfAttack() {
  Pcm pcm = Vocal({.seconds = 0.65,
                   .pitch_hz = Contour({{0.0, 85.0}, {0.3, 96.0}, {0.65, 75.0}}),
                   .vowel_from = {{400, 3}, {900, 4, 0.7}, {2200, 5, 0.2}},
                   .attack = 0.05,
                   .release = 0.2,
                   .roughness = 0.9,
                   .roughness_hz = 35,
                   .breath = 0.3,
                   .seed = 108});
  MixAt(pcm,
        Whoosh({.seconds = 0.18,
                .center_from_hz = 2500,
                .center_to_hz = 1000,
                .q = 2.0,
                .peak_at = 0.4,
                .seed = 109}),
        0.45, 0.6f);
  return Finish(pcm, loudness::kEnemy * 1.1);
}

// The werevolf's last howl: rising, holding, breaking down.
Pcm WerevolfDeath() {
  Pcm pcm = Vocal({.seconds = 1.6,
                   .pitch_hz = Contour({{0.0, 330.0}, {0.4, 520.0}, {1.0, 490.0}, {1.6, 250.0}}),
                   .vowel_from = {{350, 6}, {900, 6, 0.5}, {2600, 8, 0.1}},
                   .vowel_to = {{700, 6}, {1100, 6, 0.6}, {2500, 8, 0.15}},
                   .attack = 0.15,
                   .release = 0.5,
                   .vibrato_hz = 5.5,
                   .vibrato_depth = 0.02,
                   .roughness = 0.15,
                   .breath = 0.1,
                   .source = Waveform::kTriangle,
                   .seed = 110});
  return Finish(pcm, loudness::kEnemy);
}

// The mud creature collapses into a spread of bubbles and a splat.
Pcm MudDeath() {
  Noise chance(111);
  Pcm pcm =
      NoiseBurst({.center_hz = 500, .q = 0.8, .decay_seconds = 0.08, .brown = true, .seed = 112});
  Scale(pcm, 1.5f);
  for (int bubble = 0; bubble < 7; ++bubble) {
    const double from = chance.Uniform(140.0, 320.0);
    MixAt(pcm, Bubble(from, from * chance.Uniform(2.0, 3.0), chance.Uniform(0.06, 0.14)),
          0.05 + 0.1 * bubble + chance.Uniform(0.0, 0.04), static_cast<float>(0.9 - 0.08 * bubble));
  }
  return Finish(pcm, loudness::kEnemy);
}

// The mud swallows a hit: one big bubble and a little one after it.
Pcm Blorp() {
  Pcm pcm = Bubble(140.0, 430.0, 0.17);
  MixAt(pcm, Bubble(300.0, 720.0, 0.08), 0.13, 0.45f);
  MixAt(pcm,
        NoiseBurst({.center_hz = 350, .q = 1.0, .decay_seconds = 0.02, .brown = true, .seed = 113}),
        0.0, 0.6f);
  return Finish(pcm, loudness::kEnemy);
}

// A witch's shriek that falls away.
Pcm WitchDeath() {
  Pcm pcm = Vocal({.seconds = 0.9,
                   .pitch_hz = Contour({{0.0, 1000.0}, {0.15, 1300.0}, {0.9, 350.0}}),
                   .vowel_from = {{900, 5}, {2700, 8, 0.6}},
                   .vowel_to = {{700, 5}, {1800, 7, 0.4}},
                   .attack = 0.02,
                   .release = 0.35,
                   .vibrato_hz = 7,
                   .vibrato_depth = 0.04,
                   .roughness = 0.2,
                   .breath = 0.15,
                   .seed = 114});
  return Finish(pcm, loudness::kEnemy);
}

// A shadow unravels: air drawn inwards and a low breath sinking into silence.
Pcm ShadowDeath() {
  Pcm pcm = Whoosh({.seconds = 1.0,
                    .center_from_hz = 200,
                    .center_to_hz = 1400,
                    .q = 2.0,
                    .peak_at = 0.8,
                    .seed = 115});
  Oscillator sub(Waveform::kSine, gesture::kRate);
  const Sweep sink{110.0, 70.0, 1.2};
  MixAt(pcm,
        Generate(1.2,
                 [&](double t) {
                   const double swell = SineOfTurns(0.5 * t / 1.2);
                   return 0.3 * swell * sub.Next(sink.At(t));
                 }),
        0.0);
  MixAt(pcm,
        Vocal({.seconds = 0.8,
               .pitch_hz = Contour(90.0),
               .vowel_from = {{500, 4}, {900, 5, 0.6}},
               .attack = 0.2,
               .release = 0.5,
               .breath = 0.9,
               .seed = 116}),
        0.4, 0.6f);
  return Finish(pcm, loudness::kEnemy);
}

// A fluffy creature's squeak, then a soft pop.
Pcm FluffyDeath() {
  Oscillator voice(Waveform::kSine, gesture::kRate);
  const Contour squeak({{0.0, 1400.0}, {0.06, 1800.0}, {0.25, 700.0}});
  Pcm pcm = Generate(0.27, [&](double t) {
    const double f = squeak.At(t) * (1.0 + 0.04 * SineOfTurns(22.0 * t));
    const double fade = std::min(1.0, t / 0.01) * std::min(1.0, (0.27 - t) / 0.05);
    return fade * voice.Next(f);
  });
  MixAt(pcm, Bubble(500.0, 1100.0, 0.05), 0.27, 0.9f);
  return Finish(pcm, loudness::kEnemy * 0.9);
}

// A lump of mud lands on the wall.
Pcm MudShotImpact() {
  Noise noise(117);
  ResonantFilter mud(gesture::kRate, 1200.0, 0.7);
  const Sweep thicken{1200.0, 350.0, 0.12};
  int sample = 0;
  Pcm pcm = Generate(0.35, [&](double t) {
    if (sample++ % 16 == 0) mud.Tune(thicken.At(t), 0.7);
    const double source = 0.5 * noise.White() + noise.Brown();
    return mud.LowPass(static_cast<float>(source)) * Strike(t, 0.002, 0.06);
  });
  MixAt(pcm, Bubble(250.0, 520.0, 0.1), 0.05, 0.6f);
  return Finish(pcm, loudness::kHit * 0.9);
}

// The witch's potion flask smashes: glass breaking into tinkling shards, then the brew fizzing.
Pcm WitchShotImpact() {
  Pcm pcm = NoiseBurst({.center_hz = 4000, .q = 1.0, .decay_seconds = 0.03, .seed = 118});
  Noise shards(119);
  for (int shard = 0; shard < 10; ++shard) {
    const double at = shard == 0 ? 0.0 : shards.Uniform(0.0, 0.18);
    MixAt(pcm,
          Modal(shards.Uniform(2500.0, 6000.0),
                {{1.0, shards.Uniform(0.02, 0.06), 1.0}, {2.41, 0.015, 0.4}}, 0.2,
                124 + static_cast<std::uint32_t>(shard)),
          at, static_cast<float>(shards.Uniform(0.25, 0.6)));
  }
  MixAt(pcm, Crackle(0.5, 150.0, 3000.0, 134), 0.05, 0.35f);
  for (int bubble = 0; bubble < 4; ++bubble) {
    const double from = shards.Uniform(600.0, 1000.0);
    MixAt(pcm, Bubble(from, from * 1.8, 0.05), 0.12 + 0.08 * bubble, 0.3f);
  }
  return Finish(pcm, loudness::kHit);
}

// A shadow's dark bolt lands: a hollow thump and a rush of cold air.
Pcm ShadowShotImpact() {
  Pcm pcm = Thud({.from_hz = 140,
                  .to_hz = 60,
                  .glide_seconds = 0.1,
                  .decay_seconds = 0.12,
                  .click = 0.2,
                  .seed = 119});
  MixAt(pcm, NoiseBurst({.center_hz = 300, .q = 1.0, .decay_seconds = 0.1, .seed = 120}), 0.0,
        1.0f);
  MixAt(pcm,
        Whoosh({.seconds = 0.35,
                .center_from_hz = 1200,
                .center_to_hz = 500,
                .q = 1.5,
                .peak_at = 0.2,
                .seed = 121}),
        0.0, 0.5f);
  return Finish(pcm, loudness::kHit);
}

// A fluffy's glob of spit lands: a wet splat and a couple of small pops.
Pcm FluffyShotImpact() {
  Pcm pcm = NoiseBurst({.center_hz = 1300, .q = 1.0, .decay_seconds = 0.03, .seed = 122});
  MixAt(pcm,
        NoiseBurst({.center_hz = 400, .q = 0.8, .decay_seconds = 0.04, .brown = true, .seed = 123}),
        0.0, 0.8f);
  MixAt(pcm, Bubble(700.0, 1400.0, 0.04), 0.06, 0.5f);
  MixAt(pcm, Bubble(900.0, 1700.0, 0.03), 0.13, 0.35f);
  return Finish(pcm, loudness::kHit * 0.9);
}

}  // namespace gatehold::content
