#pragma once

#include <cstdint>
#include <vector>

// Synthesised sound: mono float samples, nominally in -1..1. The audio backend turns these into
// playable chunks; everything here is plain data so that tests can inspect it.
namespace engine::synth {

inline constexpr int kDefaultSampleRate = 44100;

struct Pcm {
  int sample_rate = kDefaultSampleRate;
  std::vector<float> samples;

  double Seconds() const;
};

// Number of whole samples in `seconds` (never negative).
std::int64_t SampleCount(double seconds, int sample_rate);

Pcm Silence(double seconds, int sample_rate = kDefaultSampleRate);

// Fills `seconds` of sound from `sample_at(t)`, called once per sample in order, so that the
// callable may carry oscillators and filters as state.
template <typename SampleAt>
Pcm Generate(double seconds, SampleAt&& sample_at, int sample_rate = kDefaultSampleRate) {
  Pcm pcm = Silence(seconds, sample_rate);
  const double period = 1.0 / sample_rate;
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    pcm.samples[i] = static_cast<float>(sample_at(static_cast<double>(i) * period));
  }
  return pcm;
}

}  // namespace engine::synth
