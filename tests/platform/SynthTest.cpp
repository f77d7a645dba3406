/*
 * Oscillators, envelopes, filters and noise are rendered into Pcm buffers and measured against
 * figures that follow from their formulas. Later tests build on that: note text becomes a phrase,
 * a sequencer renders it, and whatever rings past a loop's end is added at its start. Oscillators,
 * filters, Decay and Noise carry state from one sample to the next, so calls must be made in order
 * and renderings start with fresh ones. Sweep, Envelope::At and Strike depend only on the time
 * they are given.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/audio/Analysis.h"
#include "platform/audio/Decay.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Phrase.h"
#include "platform/audio/ResonantFilter.h"
#include "platform/audio/Sequencer.h"

namespace engine::synth {
namespace {

constexpr int kRate = 44100;

int ZeroCrossings(const Pcm& pcm) {
  int crossings = 0;
  for (std::size_t i = 1; i < pcm.samples.size(); ++i) {
    // Zero counts as positive, so silence has no crossings. A 440 Hz tone crosses twice a cycle,
    // about 880 times a second.
    if ((pcm.samples[i - 1] < 0.0f) != (pcm.samples[i] < 0.0f)) ++crossings;
  }
  return crossings;
}

Pcm Tone(Waveform waveform, double hz, double seconds) {
  Oscillator oscillator(waveform, kRate);
  // The time is ignored because the oscillator advances its own phase with each call.
  return Generate(seconds, [&](double) { return oscillator.Next(hz); });
}

TEST(OscillatorTest, EveryWaveformRunsAtItsFrequencyWithinUnitRange) {
  for (Waveform waveform :
       {Waveform::kSine, Waveform::kSquare, Waveform::kSaw, Waveform::kTriangle}) {
    for (double hz : {110.0, 440.0, 3000.0}) {
      const Pcm tone = Tone(waveform, hz, 1.0);
      EXPECT_NEAR(ZeroCrossings(tone), 2.0 * hz, 2.0) << static_cast<int>(waveform) << " " << hz;
      EXPECT_LE(Peak(tone), 1.1f);
      EXPECT_NEAR(Mean(tone), 0.0, 0.01);
    }
  }
}

TEST(OscillatorTest, SweepGlidesExponentiallyAndHoldsItsEnd) {
  const Sweep down{800.0, 200.0, 1.0};
  EXPECT_DOUBLE_EQ(down.At(0.0), 800.0);
  // The glide is even in pitch, not in hertz: halfway lies the square root of 800 x 200, which is
  // 400, not 500.
  EXPECT_NEAR(down.At(0.5), 400.0, 1e-9);
  EXPECT_DOUBLE_EQ(down.At(3.0), 200.0);
  // A sweep heard through the oscillator: the first half of 800..200 crosses zero about
  // 2 x the integral of the glide, 2 x 600 / ln 4 x (1 - 1/2) = 433 times.
  Oscillator oscillator(Waveform::kSine, kRate);
  const Pcm half = Generate(0.5, [&](double t) { return oscillator.Next(down.At(t)); });
  EXPECT_NEAR(ZeroCrossings(half), 2.0 * 800.0 * 0.5 / std::log(4.0), 3.0);
  // Twelve notes down halves the frequency.
  EXPECT_NEAR(NoteToHz(69), 440.0, 1e-9);
  EXPECT_NEAR(NoteToHz(57), 220.0, 1e-9);
}

TEST(EnvelopeTest, StartsAndEndsAtSilenceAndJoinsItsStages) {
  // Attack, decay, sustain level and release. With a gate of 1.0 the sound ends at 1.0 + 0.3 =
  // 1.3.
  const Envelope envelope(0.1, 0.2, 0.5, 0.3);
  EXPECT_EQ(envelope.At(0.0, 1.0), 0.0);
  EXPECT_NEAR(envelope.At(0.1, 1.0), 1.0, 1e-9);
  EXPECT_NEAR(envelope.At(0.999, 1.0), 0.5, 0.01);
  EXPECT_EQ(envelope.At(1.3, 1.0), 0.0);
  EXPECT_EQ(envelope.At(5.0, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(envelope.Length(1.0), 1.3);
  // A gate that closes during the attack releases from the level reached: no jump.
  for (double gate : {0.05, 0.15, 1.0}) {
    EXPECT_NEAR(envelope.At(gate - 1e-6, gate), envelope.At(gate + 1e-6, gate), 1e-4) << gate;
  }
  EXPECT_NEAR(Strike(0.0, 0.01, 0.1), 0.0, 1e-12);
  // The attack ends at 0.01, and one decay time of 0.1 later the level has fallen to 1/e, about
  // 0.37.
  EXPECT_NEAR(Strike(0.11, 0.01, 0.1), std::exp(-1.0), 1e-9);
}

// Instruments take their shapes from recursions that must stay on the formulas.
TEST(EnvelopeTest, RecursiveShapesFollowTheirFormulas) {
  const Envelope envelope(0.01, 0.2, 0.4, 0.3);
  // The first gate closes halfway through the 0.01 attack, the second well after the decay, so
  // both ways into the release are covered.
  for (double gate : {0.005, 0.5}) {
    const std::vector<float> rendered = envelope.Render(gate, kRate);
    ASSERT_EQ(static_cast<std::int64_t>(rendered.size()),
              SampleCount(envelope.Length(gate), kRate));
    for (std::size_t i = 0; i < rendered.size(); i += 7) {
      ASSERT_NEAR(rendered[i], envelope.At(static_cast<double>(i) / kRate, gate), 1e-5) << i;
    }
  }
  Decay decay(0.01, 0.1, kRate);
  // A full second of steps gives rounding errors time to build up if the recursion drifts.
  for (int i = 0; i < kRate; ++i) {
    ASSERT_NEAR(decay.Next(), Strike(static_cast<double>(i) / kRate, 0.01, 0.1), 1e-6) << i;
  }
}

TEST(ResonantFilterTest, BandPassKeepsItsCentreAndCutsAway) {
  struct Case {
    double tone_hz;
    double low_gain;
    double high_gain;
  };
  // 250 and 4000 Hz lie two octaves below and above the centre, so both sides are held to the same
  // bound.
  for (const Case& c : {Case{1000.0, 0.9, 1.05}, Case{250.0, 0.0, 0.15}, Case{4000.0, 0.0, 0.15}}) {
    ResonantFilter filter(kRate, 1000.0, 4.0);
    Oscillator oscillator(Waveform::kSine, kRate);
    Pcm out = Generate(0.5, [&](double) { return filter.BandPass(oscillator.Next(c.tone_hz)); });
    // Drops the first tenth of a second, while the filter is still settling.
    out.samples.erase(out.samples.begin(), out.samples.begin() + kRate / 10);
    // A full-scale sine has an RMS of the square root of 0.5, so the ratio is the filter's gain.
    const double gain = Rms(out) / std::sqrt(0.5);
    EXPECT_GE(gain, c.low_gain) << c.tone_hz;
    EXPECT_LE(gain, c.high_gain) << c.tone_hz;
  }
}

TEST(NoiseTest, SameSeedSameSoundAndStaysInRange) {
  Noise a(7);
  Noise b(7);
  Noise c(8);
  int differences = 0;
  double sum = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const float white = a.White();
    EXPECT_EQ(white, b.White());
    if (white != c.White()) ++differences;
    const float brown = a.Brown();
    // b and c make the same calls as a, which keeps the three sequences in step for the next
    // comparison.
    b.Brown();
    c.Brown();
    ASSERT_LE(std::fabs(white), 1.0f);
    ASSERT_LE(std::fabs(brown), 1.0f);
    sum += white;
  }
  EXPECT_GT(differences, 19000);
  EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
}

TEST(MixerTest, WrappedMixAddsWhatPassesTheEndAtTheStart) {
  Pcm loop = Silence(10.0 / kRate);
  Pcm clip;
  clip.samples = {1, 2, 3, 4, 5};
  // From sample 8, the doubled 2 and 4 fill the last two places, and 6, 8 and 10 land on samples 0
  // to 2.
  MixWrapped(loop, clip, 8, 2.0f);
  EXPECT_EQ(loop.samples, (std::vector<float>{6, 8, 10, 0, 0, 0, 0, 0, 2, 4}));

  // A clip longer than the loop goes round more than once; negative offsets count from the end.
  Pcm small = Silence(3.0 / kRate);
  // Offset -1 is sample 2 of 3. The clip then visits 2, 0, 1, 2, 0, so 1 and 4 meet at the end and
  // 2 and 5 at the start.
  MixWrapped(small, clip, -1);
  EXPECT_EQ(small.samples, (std::vector<float>{2 + 5, 3, 1 + 4}));
}

TEST(MixerTest, MixAtGrowsAndLimiterStaysBelowItsCeiling) {
  Pcm into = Silence(2.0 / kRate);
  Pcm clip;
  clip.samples = {0.5f, -3.0f, 0.2f};
  // Three samples from position 1 need four places, so the buffer grows from two.
  MixAtSample(into, clip, 1);
  EXPECT_EQ(into.samples, (std::vector<float>{0, 0.5f, -3.0f, 0.2f}));
  // Samples below 0.6 pass unchanged; the peak of 3 is squeezed to just under 0.95.
  SoftLimit(into, 0.6f, 0.95f);
  EXPECT_EQ(into.samples[1], 0.5f);
  EXPECT_LT(std::fabs(into.samples[2]), 0.95f);
  EXPECT_GT(std::fabs(into.samples[2]), 0.9f);
  NormalizePeak(into, 0.5f);
  EXPECT_NEAR(Peak(into), 0.5f, 1e-6);
}

// A note whose release outlives the loop: rendered as a loop, its tail is added at the start, so
// the loop is the one-shot rendering folded onto its length, and the join does not click.
TEST(SequencerTest, LoopTailsWrapRoundToTheStart) {
  // At 120 beats a minute a beat lasts half a second, so the four-beat loop is 2 seconds, or 88200
  // samples.
  Sequencer sequencer(120.0, kRate);
  const int pad = sequencer.AddInstrument([](const Voice& voice) {
    const Envelope envelope(0.01, 0.1, 0.8, 1.0);
    Oscillator oscillator(Waveform::kTriangle, voice.sample_rate);
    return Generate(envelope.Length(voice.gate_seconds), [&](double t) {
      return 0.5 * envelope.At(t, voice.gate_seconds) * oscillator.Next(voice.frequency_hz);
    });
  });
  sequencer.AddPhrase(pad, 0.0, "A3:2 C4:1.5 E4:0.5");
  const Pcm loop = sequencer.RenderLoop(4.0);
  const Pcm once = sequencer.RenderOnce();
  const std::size_t length = 2 * kRate;
  ASSERT_EQ(loop.samples.size(), length);
  // The last note's gate closes at beat 4 and its release runs one second more, so there is a real
  // tail to fold.
  ASSERT_GT(once.samples.size(), length + kRate / 2);
  for (std::size_t i = 0; i < length; i += 97) {
    const float folded =
        once.samples[i] + (i + length < once.samples.size() ? once.samples[i + length] : 0.0f);
    ASSERT_NEAR(loop.samples[i], folded, 1e-6) << i;
  }
  EXPECT_LT(LoopClick(loop), 3.0);
}

TEST(AnalysisTest, LoopClickTellsASeamFromACut) {
  // 441 whole cycles of 441 Hz in a second join seamlessly; a quarter cycle more ends on the peak.
  Oscillator whole_oscillator(Waveform::kSine, kRate);
  const Pcm whole = Generate(1.0, [&](double) { return whole_oscillator.Next(441.0); });
  Oscillator cut_oscillator(Waveform::kSine, kRate);
  // A cycle is 100 samples here, so the extra quarter adds 25 and the buffer ends near the peak,
  // far from the zero it starts on.
  const Pcm cut = Generate(1.0 + 0.25 / 441.0, [&](double) { return cut_oscillator.Next(441.0); });
  EXPECT_LT(LoopClick(whole), 2.0);
  EXPECT_GT(LoopClick(cut), 15.0);
  // Silence has no level to compare a jump with, and must still give 0.
  EXPECT_EQ(LoopClick(Silence(0.1)), 0.0);

  Pcm steps = Silence(4.0 / kRate);
  steps.samples = {0.5f, -1.0f, 0.25f, 0.25f};
  EXPECT_FLOAT_EQ(Peak(steps), 1.0f);
  EXPECT_DOUBLE_EQ(Mean(steps), 0.0);
  EXPECT_NEAR(Rms(steps), std::sqrt((0.25 + 1.0 + 0.0625 + 0.0625) / 4.0), 1e-7);
}

TEST(PhraseTest, ReadsChordsLengthsAccentsAndRests) {
  // The chord shares beat 4, the rest fills beat 6, and Bb2 starts at 7. The last note names no
  // length and takes over the .5 before it. An exclamation mark scales velocity by 1.3 and a
  // question mark by 0.55.
  const Phrase phrase = ParsePhrase("D4+F#4:2 r:1 Bb2:.5! x?", 3, 4.0, 0.8f);
  struct Expected {
    double pitch;
    double start;
    double length;
    float velocity;
  };
  const Expected expected[] = {{62, 4.0, 2.0, 0.8f},
                               {66, 4.0, 2.0, 0.8f},
                               {46, 7.0, 0.5, 0.8f * 1.3f},
                               {60, 7.5, 0.5, 0.8f * 0.55f}};
  ASSERT_EQ(phrase.notes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(phrase.notes[i].pitch, expected[i].pitch) << i;
    EXPECT_EQ(phrase.notes[i].start_beat, expected[i].start) << i;
    EXPECT_EQ(phrase.notes[i].length_beats, expected[i].length) << i;
    EXPECT_FLOAT_EQ(phrase.notes[i].velocity, expected[i].velocity) << i;
    EXPECT_EQ(phrase.notes[i].instrument, 3);
  }
  // 2 + 1 + 0.5 + 0.5 beats; the start at beat 4 is not counted.
  EXPECT_DOUBLE_EQ(phrase.length_beats, 4.0);
}

TEST(PhraseTest, UnreadableNoteIsLoggedAndKeepsTheLineInTime) {
  log::Capture capture;
  const Phrase phrase = ParsePhrase("C4 H4:2 E4", 0, 0.0);
  EXPECT_TRUE(capture.Contains(log::Level::kError, "H4:2"));
  ASSERT_EQ(phrase.notes.size(), 2u);
  EXPECT_EQ(phrase.notes[1].pitch, 64);
  // C4 takes one beat and the unreadable note still takes its two, so E4 starts at 3.
  EXPECT_EQ(phrase.notes[1].start_beat, 3.0);
}

}  // namespace
}  // namespace engine::synth
