/*
 * Levels clips by how loud they are heard to be: the clip is rid of unwanted lows, measured
 * through a filter that stands for a small speaker, scaled by the ratio of target to measurement,
 * and limited last. One-shots and loops share the measuring and scaling but differ in how their
 * ends are treated. The filters carry state from sample to sample, so each pass builds its own
 * pair and runs from the start.
 */
#include "content/sounds/Mastering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/Analysis.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OnePoleHighPass.h"

namespace gatehold::content {

namespace {

constexpr double kLoudnessWindowSeconds = 0.05;
constexpr double kEdgeFadeInSeconds = 0.002;
constexpr double kEdgeFadeOutSeconds = 0.02;
constexpr double kSubsonicHz = 30.0;
constexpr double kSmallSpeakerHz = 150.0;
// About -66 dB below full scale: nothing of the tail is heard past it.
constexpr float kSilentTail = 0.0005f;

// Two one-pole stages in one pass: 12 dB per octave below the cutoff.
void HighPass(engine::synth::Pcm& pcm, double cutoff_hz) {
  engine::synth::OnePoleHighPass first(pcm.sample_rate, cutoff_hz);
  engine::synth::OnePoleHighPass second(pcm.sample_rate, cutoff_hz);
  for (float& sample : pcm.samples) sample = second.Process(first.Process(sample));
}

void ScaleTo(engine::synth::Pcm& pcm, double measured, double target) {
  // A silent clip stays as it is, since there is no ratio to scale it by.
  if (measured <= 0.0) return;
  engine::synth::Scale(pcm, static_cast<float>(target / measured));
}

}  // namespace

double PerceivedLoudness(const engine::synth::Pcm& pcm, bool whole_clip) {
  if (pcm.samples.empty()) return 0.0;
  // Filtered on the fly rather than on a copy; windows start every half window, as in
  // LoudestWindowRms.
  engine::synth::OnePoleHighPass first(pcm.sample_rate, kSmallSpeakerHz);
  engine::synth::OnePoleHighPass second(pcm.sample_rate, kSmallSpeakerHz);
  // At 48,000 samples a second this is 1200, so a full window spans 2400 samples.
  const auto half = static_cast<std::size_t>(std::max<std::int64_t>(
      1, engine::synth::SampleCount(kLoudnessWindowSeconds / 2.0, pcm.sample_rate)));
  double total = 0.0;
  double current = 0.0;
  // Negative means "no value yet", because zero is a valid energy for a silent half window.
  double previous = -1.0;
  double loudest = -1.0;
  std::size_t filled = 0;
  for (float sample : pcm.samples) {
    const double heard = second.Process(first.Process(sample));
    total += heard * heard;
    current += heard * heard;
    if (++filled < half) continue;
    if (previous >= 0.0) {
      loudest = std::max(loudest, (previous + current) / static_cast<double>(2 * half));
    }
    previous = current;
    current = 0.0;
    filled = 0;
  }
  // A clip too short to fill two halves, under 50 ms, has no window and is measured whole.
  if (whole_clip || loudest < 0.0) {
    return std::sqrt(total / static_cast<double>(pcm.samples.size()));
  }
  return std::sqrt(loudest);
}

engine::synth::Pcm Finish(engine::synth::Pcm pcm, double target) {
  using namespace engine::synth;
  HighPass(pcm, kSubsonicHz);
  ScaleTo(pcm, PerceivedLoudness(pcm), target);
  // The threshold is an absolute level, so trimming waits for the scaling; the fade-out follows so
  // that it lands on the new end.
  TrimTail(pcm, kSilentTail);
  FadeIn(pcm, kEdgeFadeInSeconds);
  FadeOut(pcm, kEdgeFadeOutSeconds);
  SoftLimit(pcm, kLimiterKnee, kCeiling);
  return pcm;
}

engine::synth::Pcm FinishLoop(engine::synth::Pcm pcm, double target) {
  using namespace engine::synth;
  // The tail is not trimmed here, as a loop must keep its exact length to stay on the beat.
  RemoveDc(pcm);
  ScaleTo(pcm, PerceivedLoudness(pcm, true), target);
  SoftLimit(pcm, kLimiterKnee, kCeiling);
  return pcm;
}

}  // namespace gatehold::content
