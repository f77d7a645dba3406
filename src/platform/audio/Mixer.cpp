/*
 * Adds clips into others and shapes them in place, sample by sample. MixAt converts seconds to
 * samples and leaves the work to MixAtSample, which may lengthen its target; MixWrapped keeps the
 * target's length and folds the excess round. The shaping functions change values but not length,
 * except TrimTail, which shortens the clip.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Analysis.h"

namespace engine::synth {

void MixAt(Pcm& into, const Pcm& clip, double offset_seconds, float gain) {
  MixAtSample(into, clip, SampleCount(offset_seconds, into.sample_rate), gain);
}

void MixAtSample(Pcm& into, const Pcm& clip, std::int64_t offset, float gain) {
  if (clip.samples.empty()) return;
  std::size_t skip = 0;
  // A negative offset cuts off the clip's start: at -3, a clip of 10 samples puts its last 7 at
  // the target's beginning.
  if (offset < 0) {
    skip = static_cast<std::size_t>(-offset);
    // A clip that ends before the target begins leaves it as it was.
    if (skip >= clip.samples.size()) return;
    offset = 0;
  }
  const std::size_t start = static_cast<std::size_t>(offset);
  const std::size_t needed = start + (clip.samples.size() - skip);
  if (into.samples.size() < needed) into.samples.resize(needed, 0.0f);
  for (std::size_t i = skip; i < clip.samples.size(); ++i) {
    into.samples[start + i - skip] += gain * clip.samples[i];
  }
}

void MixWrapped(Pcm& into, const Pcm& clip, std::int64_t offset, float gain) {
  const auto length = static_cast<std::int64_t>(into.samples.size());
  if (length == 0) return;
  // % keeps the sign of its left side, so the length is added and taken off again: in a loop of
  // 10, offset -1 becomes 9.
  auto position = static_cast<std::size_t>(((offset % length) + length) % length);
  std::size_t from = 0;
  while (from < clip.samples.size()) {
    // Each run stops at the end of the clip or of the loop: 25 samples put into a loop of 10 at
    // position 8 go in runs of 2, 10, 10 and 3.
    const std::size_t run = std::min(clip.samples.size() - from, into.samples.size() - position);
    for (std::size_t i = 0; i < run; ++i)
      into.samples[position + i] += gain * clip.samples[from + i];
    from += run;
    position = 0;
  }
}

void Scale(Pcm& pcm, float gain) {
  for (float& sample : pcm.samples) sample *= gain;
}

void FadeIn(Pcm& pcm, double seconds) {
  const auto count = std::min<std::size_t>(
      static_cast<std::size_t>(SampleCount(seconds, pcm.sample_rate)), pcm.samples.size());
  for (std::size_t i = 0; i < count; ++i) {
    // With a count of 4 the factors are 0, 0.25, 0.5 and 0.75, and the sample after them keeps its
    // full level.
    pcm.samples[i] *= static_cast<float>(i) / static_cast<float>(count);
  }
}

void FadeOut(Pcm& pcm, double seconds) {
  const auto count = std::min<std::size_t>(
      static_cast<std::size_t>(SampleCount(seconds, pcm.sample_rate)), pcm.samples.size());
  const std::size_t size = pcm.samples.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Counts back from the end, so the very last sample becomes 0.
    pcm.samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
  }
}

void RemoveDc(Pcm& pcm) {
  const auto mean = static_cast<float>(Mean(pcm));
  for (float& sample : pcm.samples) sample -= mean;
}

void NormalizePeak(Pcm& pcm, float peak) {
  const float current = Peak(pcm);
  // Silence has no peak to divide by.
  if (current <= 0.0f) return;
  Scale(pcm, peak / current);
}

void TrimTail(Pcm& pcm, float threshold) {
  std::size_t keep = pcm.samples.size();
  while (keep > 0 && std::fabs(pcm.samples[keep - 1]) <= threshold) --keep;
  // A clip with nothing above the threshold ends up empty.
  pcm.samples.resize(keep);
}

void SoftLimit(Pcm& pcm, float knee, float ceiling) {
  // The ceiling must not be negative, because std::clamp needs its bounds in order.
  knee = std::clamp(knee, 0.0f, ceiling);
  const float room = ceiling - knee;
  for (float& sample : pcm.samples) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= knee) continue;
    // With a knee of 0.8 and a ceiling of 1, a sample of 1 becomes about 0.95. Without room
    // between the two, louder samples are cut at the knee, which avoids a division by zero.
    const float bent = room > 0.0f ? knee + room * std::tanh((magnitude - knee) / room) : knee;
    sample = std::copysign(bent, sample);
  }
}

}  // namespace engine::synth
