/*
 * Measures the level, offset and loop seam of a clip without changing it. Apart from the peak, the
 * measures add up in double, which limits rounding error over many samples. An empty clip yields 0
 * from each function.
 */
#include "platform/audio/Analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::synth {

float Peak(const Pcm& pcm) {
  float peak = 0.0f;
  for (float sample : pcm.samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

double Rms(const Pcm& pcm) {
  if (pcm.samples.empty()) return 0.0;
  double sum = 0.0;
  for (float sample : pcm.samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(pcm.samples.size()));
}

double Mean(const Pcm& pcm) {
  if (pcm.samples.empty()) return 0.0;
  double sum = 0.0;
  for (float sample : pcm.samples) sum += sample;
  return sum / static_cast<double>(pcm.samples.size());
}

double LoudestWindowRms(const Pcm& pcm, double window_seconds) {
  const auto window = static_cast<std::size_t>(
      std::max<std::int64_t>(1, SampleCount(window_seconds, pcm.sample_rate)));
  // Past this check there are at least two halves, so the pairing below has a window to measure.
  if (pcm.samples.size() <= window) return Rms(pcm);
  // Windows start every half window; each half is summed once and paired with its neighbour.
  const std::size_t half = std::max<std::size_t>(1, window / 2);
  std::vector<double> halves;
  halves.reserve(pcm.samples.size() / half + 1);
  // With 10 samples and a window of 4, the halves hold 2 samples each and windows start at 0, 2, 4
  // and 6. Leftover samples too few for a half are not counted.
  for (std::size_t start = 0; start + half <= pcm.samples.size(); start += half) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + half; ++i) {
      sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    }
    halves.push_back(sum);
  }
  double loudest = 0.0;
  for (std::size_t i = 0; i + 1 < halves.size(); ++i) {
    loudest = std::max(loudest, (halves[i] + halves[i + 1]) / static_cast<double>(2 * half));
  }
  return std::sqrt(loudest);
}

double LoopClick(const Pcm& pcm) {
  const std::size_t size = pcm.samples.size();
  if (size < 3) return 0.0;
  double steps = 0.0;
  for (std::size_t i = 1; i < size; ++i) steps += std::fabs(pcm.samples[i] - pcm.samples[i - 1]);
  const double mean_step = steps / static_cast<double>(size - 1);
  // A constant clip has no steps to divide by. For samples 0, 1, 2, 3 the mean step is 1 and the
  // jump back is 3, giving 3.
  if (mean_step <= 0.0) return 0.0;
  return std::fabs(pcm.samples.front() - pcm.samples.back()) / mean_step;
}

}  // namespace engine::synth
