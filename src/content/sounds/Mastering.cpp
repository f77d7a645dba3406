#include "content/sounds/Mastering.h"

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

void HighPass(engine::synth::Pcm& pcm, double cutoff_hz) {
  engine::synth::OnePoleHighPass filter(pcm.sample_rate, cutoff_hz);
  for (float& sample : pcm.samples) sample = filter.Process(sample);
}

void ScaleTo(engine::synth::Pcm& pcm, double measured, double target) {
  if (measured <= 0.0) return;
  engine::synth::Scale(pcm, static_cast<float>(target / measured));
}

}  // namespace

double PerceivedLoudness(const engine::synth::Pcm& pcm, bool whole_clip) {
  engine::synth::Pcm heard = pcm;
  HighPass(heard, kSmallSpeakerHz);
  HighPass(heard, kSmallSpeakerHz);
  return whole_clip ? engine::synth::Rms(heard)
                    : engine::synth::LoudestWindowRms(heard, kLoudnessWindowSeconds);
}

engine::synth::Pcm Finish(engine::synth::Pcm pcm, double target) {
  using namespace engine::synth;
  HighPass(pcm, kSubsonicHz);
  HighPass(pcm, kSubsonicHz);
  ScaleTo(pcm, PerceivedLoudness(pcm), target);
  TrimTail(pcm, kSilentTail);
  FadeIn(pcm, kEdgeFadeInSeconds);
  FadeOut(pcm, kEdgeFadeOutSeconds);
  SoftLimit(pcm, kLimiterKnee, kCeiling);
  return pcm;
}

engine::synth::Pcm FinishLoop(engine::synth::Pcm pcm, double target) {
  using namespace engine::synth;
  RemoveDc(pcm);
  ScaleTo(pcm, PerceivedLoudness(pcm, true), target);
  SoftLimit(pcm, kLimiterKnee, kCeiling);
  return pcm;
}

}  // namespace gatehold::content
