/*
 * Resamples mono floats to the device's rate, converts each to 16 bits and writes it to both
 * channels; empty input or a rate that is not positive gives an empty result.
 */
#include "platform/audio/DeviceSamples.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::int16_t ToInt16(float sample) {
  float clipped = std::clamp(sample, -1.0f, 1.0f);
  // Scaling by 32767 keeps both ends symmetric: -1 becomes -32767, and 1 still fits.
  return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

}  // namespace

std::vector<std::int16_t> ToStereoInt16(const synth::Pcm& pcm, int device_rate) {
  std::vector<std::int16_t> frames;
  const std::vector<float>& in = pcm.samples;
  if (in.empty() || pcm.sample_rate <= 0 || device_rate <= 0) return frames;

  size_t out_count = in.size();
  if (pcm.sample_rate != device_rate) {
    // 100 samples at 22050 Hz become 200 frames at 44100 Hz, thus 400 values.
    out_count = static_cast<size_t>(
        std::llround(static_cast<double>(in.size()) * device_rate / pcm.sample_rate));
  }
  frames.resize(out_count * 2);
  const double step = static_cast<double>(pcm.sample_rate) / device_rate;
  for (size_t i = 0; i < out_count; ++i) {
    float sample;
    if (pcm.sample_rate == device_rate) {
      sample = in[i];
    } else {
      double at = static_cast<double>(i) * step;
      size_t below = std::min(static_cast<size_t>(at), in.size() - 1);
      // In that example frame 199 lies at 99.5, past the last sample; both neighbours are then
      // sample 99 and its value is held.
      size_t above = std::min(below + 1, in.size() - 1);
      float t = static_cast<float>(at - static_cast<double>(below));
      sample = in[below] + (in[above] - in[below]) * t;
    }
    std::int16_t value = ToInt16(sample);
    frames[2 * i] = value;
    frames[2 * i + 1] = value;
  }
  return frames;
}

}  // namespace engine
