#include "content/sounds/BossSounds.h"

#include <cmath>
#include <utility>

#include "content/sounds/Gestures.h"
#include "content/sounds/Mastering.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleLowPass.h"
#include "platform/audio/Oscillator.h"

namespace gatehold::content {

namespace {

using namespace engine::synth;
using namespace gesture;

// Struck plate armour: inharmonic partials that ring long, two of them slightly apart so the
// ring beats.
Pcm Clang(double base_hz, double ring_seconds, std::uint32_t seed) {
  return Modal(base_hz,
               {{1.0, ring_seconds, 1.0},
                {1.007, ring_seconds * 0.9, 0.5},
                {2.32, ring_seconds * 0.7, 0.8},
                {4.25, ring_seconds * 0.5, 0.65},
                {6.63, ring_seconds * 0.35, 0.5},
                {9.38, ring_seconds * 0.22, 0.3}},
               0.8, seed);
}

// A big throat: a low source through dark vowels with a heavy, rough throb.
Pcm Roar(double seconds, Contour pitch, double roughness, double breath, std::uint32_t seed) {
  return Vocal({.seconds = seconds,
                .pitch_hz = std::move(pitch),
                .vowel_from = {{450, 4}, {800, 5, 0.8}, {2400, 6, 0.3}},
                .vowel_to = {{600, 4}, {1000, 5, 0.7}, {2300, 6, 0.2}},
                .attack = 0.06,
                .release = seconds * 0.35,
                .roughness = roughness,
                .roughness_hz = 28,
                .breath = breath,
                .seed = seed});
}

Pcm Smash(std::uint32_t seed) {
  Pcm pcm = Thud({.from_hz = 130,
                  .to_hz = 55,
                  .glide_seconds = 0.12,
                  .decay_seconds = 0.18,
                  .click = 0.5,
                  .seed = seed});
  MixAt(pcm,
        NoiseBurst(
            {.center_hz = 450, .q = 0.7, .decay_seconds = 0.09, .brown = true, .seed = seed + 1}),
        0.0, 1.5f);
  MixAt(pcm, Crackle(0.5, 50.0, 2200.0, seed + 2), 0.03, 0.6f);
  return pcm;
}

// A rat's screech, thin and harsh.
Pcm Screech(double seconds, Contour pitch, std::uint32_t seed) {
  return Vocal({.seconds = seconds,
                .pitch_hz = std::move(pitch),
                .vowel_from = {{1800, 6}, {3200, 8, 0.6}},
                .attack = 0.02,
                .release = seconds * 0.3,
                .vibrato_hz = 20,
                .vibrato_depth = 0.03,
                .roughness = 0.5,
                .roughness_hz = 90,
                .breath = 0.2,
                .seed = seed});
}

// One "he" of a cackle: a breathy onset, then a short voiced vowel.
Pcm CackleSyllable(double pitch_hz, double seconds, std::uint32_t seed) {
  return Vocal({.seconds = seconds,
                .pitch_hz = Contour({{0.0, pitch_hz * 1.08}, {seconds, pitch_hz * 0.92}}),
                .vowel_from = {{2000, 3}, {2800, 5, 0.5}},
                .vowel_to = {{550, 5}, {1900, 8, 0.8}},
                .attack = 0.008,
                .release = seconds * 0.45,
                .roughness = 0.25,
                .roughness_hz = 60,
                .breath = 0.3,
                .seed = seed});
}

}  // namespace

// The Ratbarb screeches and brings its cleaver down on the wall with all its armoured weight.
Pcm RatbarbAttack() {
  Pcm pcm = Screech(0.45, Contour({{0.0, 1300.0}, {0.12, 1650.0}, {0.45, 1100.0}}), 131);
  MixAt(pcm,
        Whoosh({.seconds = 0.22,
                .center_from_hz = 2600,
                .center_to_hz = 1000,
                .q = 2.0,
                .peak_at = 0.7,
                .seed = 130}),
        0.14, 0.6f);
  MixAt(pcm, Smash(132), 0.35, 1.0f);
  MixAt(pcm, Clang(330.0, 0.25, 135), 0.35, 0.25f);
  return Finish(pcm, loudness::kBoss);
}

// The Ratbarb's long falling screech, and its armour crashing down piece by piece.
Pcm RatbarbDeath() {
  Pcm pcm = Screech(1.2, Contour({{0.0, 1500.0}, {0.2, 1700.0}, {1.2, 420.0}}), 136);
  MixAt(pcm, Clang(400.0, 0.35, 137), 0.65, 0.5f);
  MixAt(pcm, Clang(520.0, 0.3, 138), 0.85, 0.4f);
  MixAt(pcm, Clang(310.0, 0.4, 139), 1.0, 0.5f);
  MixAt(pcm, Smash(140), 1.0, 0.8f);
  return Finish(pcm, loudness::kBoss);
}

// A projectile glances off the Ratbarb's armour: a bright clang.
Pcm RatbarbArmor() {
  Pcm pcm = Clang(520.0, 0.3, 143);
  MixAt(pcm, NoiseBurst({.center_hz = 3000, .q = 1.0, .decay_seconds = 0.008, .seed = 144}), 0.0,
        1.0f);
  return Finish(pcm, loudness::kHit * 1.05);
}

// The troll roars and swings its club into the wall.
Pcm TrolAttack() {
  Pcm pcm = Roar(0.75, Contour({{0.0, 75.0}, {0.25, 95.0}, {0.75, 70.0}}), 0.8, 0.35, 145);
  MixAt(pcm, Smash(146), 0.62, 1.3f);
  return Finish(pcm, loudness::kBoss);
}

// The troll's roar sinks, and its body falls.
Pcm TrolDeath() {
  Pcm pcm = Roar(1.8, Contour({{0.0, 95.0}, {0.3, 105.0}, {1.8, 45.0}}), 0.85, 0.35, 149);
  MixAt(pcm, Smash(150), 1.65, 1.4f);
  return Finish(pcm, loudness::kBoss);
}

// The witch's beast snarls as it lunges.
Pcm BeastAttack() {
  Pcm pcm = Vocal({.seconds = 0.6,
                   .pitch_hz = Contour({{0.0, 130.0}, {0.2, 160.0}, {0.6, 120.0}}),
                   .vowel_from = {{700, 4}, {1300, 5, 0.8}, {2600, 6, 0.3}},
                   .attack = 0.03,
                   .release = 0.2,
                   .roughness = 0.9,
                   .roughness_hz = 45,
                   .breath = 0.45,
                   .seed = 153});
  MixAt(pcm,
        Whoosh({.seconds = 0.2,
                .center_from_hz = 2800,
                .center_to_hz = 1100,
                .q = 2.0,
                .peak_at = 0.4,
                .seed = 154}),
        0.4, 0.7f);
  MixAt(pcm,
        Thud({.from_hz = 150,
              .to_hz = 75,
              .glide_seconds = 0.06,
              .decay_seconds = 0.06,
              .click = 0.3,
              .seed = 155}),
        0.52, 0.6f);
  return Finish(pcm, loudness::kBoss);
}

// The beast's roar breaks into a whimper.
Pcm BeastDeath() {
  Pcm pcm = Roar(1.0, Contour({{0.0, 150.0}, {0.2, 170.0}, {1.0, 90.0}}), 0.8, 0.4, 156);
  MixAt(pcm,
        Vocal({.seconds = 0.55,
               .pitch_hz = Contour({{0.0, 620.0}, {0.55, 430.0}}),
               .vowel_from = {{500, 6}, {1500, 7, 0.5}},
               .attack = 0.03,
               .release = 0.3,
               .vibrato_hz = 7,
               .vibrato_depth = 0.05,
               .breath = 0.2,
               .source = Waveform::kTriangle,
               .seed = 157}),
        0.9, 0.7f);
  return Finish(pcm, loudness::kBoss);
}

// The tree boss calls up a minion: deep creaking, a rising rumble from the ground, a shimmer.
Pcm TreeBossAttack() {
  Pcm pcm = Creak({.seconds = 1.0,
                   .rate_hz = Contour({{0.0, 18.0}, {1.0, 10.0}}),
                   .resonances_hz = {180.0, 420.0, 900.0},
                   .q = 10.0,
                   .seed = 158});
  Noise ground(159);
  OnePoleLowPass deep(gesture::kRate, 350.0);
  Oscillator glow(Waveform::kSine, gesture::kRate);
  Oscillator glow_fifth(Waveform::kSine, gesture::kRate);
  const Sweep rise{500.0, 900.0, 1.1};
  MixAt(pcm,
        Generate(1.1,
                 [&](double t) {
                   const double swell = SineOfTurns(0.5 * t / 1.1);
                   const double rumble = 0.8 * deep.Process(ground.Brown());
                   const double shimmer =
                       0.12 * (glow.Next(rise.At(t)) + glow_fifth.Next(rise.At(t) * 1.5));
                   return swell * (rumble + shimmer * t);
                 }),
        0.0);
  return Finish(pcm, loudness::kBoss);
}

// The tree boss falls: a great crack, a long groaning creak and the crash of the trunk.
Pcm TreeBossDeath() {
  Pcm pcm = NoiseBurst({.center_hz = 1500, .q = 0.7, .decay_seconds = 0.04, .seed = 160});
  MixAt(pcm,
        Thud({.from_hz = 110,
              .to_hz = 50,
              .glide_seconds = 0.06,
              .decay_seconds = 0.08,
              .click = 0.3,
              .seed = 161}),
        0.0, 0.8f);
  MixAt(pcm,
        Creak({.seconds = 1.3,
               .rate_hz = Contour({{0.0, 24.0}, {1.3, 7.0}}),
               .resonances_hz = {160.0, 380.0, 820.0},
               .q = 11.0,
               .seed = 162}),
        0.1, 0.9f);
  MixAt(pcm,
        NoiseBurst({.center_hz = 350, .q = 0.6, .decay_seconds = 0.45, .brown = true, .seed = 163}),
        1.4, 2.0f);
  MixAt(pcm, Smash(164), 1.4, 1.2f);
  return Finish(pcm, loudness::kBoss);
}

// The witch boss cackles: "he-he-he-he-he-haaa", each syllable a little lower.
Pcm WitchBossCackle() {
  Pcm pcm = Silence(0.1);
  constexpr int kSyllables = 6;
  for (int i = 0; i < kSyllables; ++i) {
    const bool last = i == kSyllables - 1;
    MixAt(pcm,
          CackleSyllable(980.0 - 45.0 * i, last ? 0.3 : 0.085, 165 + static_cast<std::uint32_t>(i)),
          0.125 * i, 1.0f - 0.06f * static_cast<float>(i));
  }
  return Finish(pcm, loudness::kEnemy * 1.1);
}

// The witch boss's death: a long shriek with her magic draining away.
Pcm WitchBossDeath() {
  Pcm pcm = Vocal({.seconds = 1.3,
                   .pitch_hz = Contour({{0.0, 1200.0}, {0.2, 1600.0}, {1.3, 300.0}}),
                   .vowel_from = {{950, 5}, {2800, 8, 0.6}},
                   .vowel_to = {{650, 5}, {1700, 7, 0.4}},
                   .attack = 0.02,
                   .release = 0.5,
                   .vibrato_hz = 6.5,
                   .vibrato_depth = 0.05,
                   .roughness = 0.25,
                   .breath = 0.15,
                   .seed = 171});
  MixAt(pcm,
        Whoosh({.seconds = 1.2,
                .center_from_hz = 4000,
                .center_to_hz = 600,
                .q = 3.0,
                .peak_at = 0.3,
                .seed = 172}),
        0.2, 0.4f);
  MixAt(pcm, Crackle(0.9, 70.0, 6000.0, 173), 0.3, 0.6f);
  return Finish(pcm, loudness::kBoss);
}

// The witch boss's flaming skull bursts on the wall: a whoomph of fire flaring up and crackling
// out, with a hollow knock of bone.
Pcm WitchBossShotImpact() {
  Pcm pcm =
      NoiseBurst({.center_hz = 350, .q = 0.7, .decay_seconds = 0.12, .brown = true, .seed = 174});
  MixAt(pcm,
        Whoosh({.seconds = 0.45,
                .center_from_hz = 500,
                .center_to_hz = 2200,
                .q = 1.2,
                .peak_at = 0.15,
                .seed = 175}),
        0.0, 0.8f);
  MixAt(pcm, Crackle(0.6, 90.0, 2000.0, 176), 0.05, 0.4f);
  MixAt(pcm, Modal(600.0, {{1.0, 0.03, 1.0}, {2.2, 0.02, 0.5}}, 0.2, 177), 0.0, 0.5f);
  return Finish(pcm, loudness::kHit);
}

}  // namespace gatehold::content
