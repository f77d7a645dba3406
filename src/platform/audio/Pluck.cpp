/*
 * Renders a plucked string by filling a short delay line with smoothed noise and reading it back
 * about one period later, each pass slightly duller and quieter. The result then has its offset
 * removed and its ends faded.
 */
#include "platform/audio/Pluck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"

namespace engine::synth {

Pcm Pluck(double frequency_hz, double seconds, double brightness, std::uint32_t seed,
          int sample_rate) {
  Pcm pcm = Silence(seconds, sample_rate);
  if (pcm.samples.empty() || !(frequency_hz > 0.0)) return pcm;
  brightness = std::clamp(brightness, 0.0, 1.0);
  // The loop filter blends each cell with its older neighbour; `smear` of it delays the loop by
  // half that, so the line is shortened to keep the pitch.
  const double smear = 1.0 - 0.85 * brightness;
  // At 44100 Hz, a 441 Hz note with brightness 0 has smear 1 and a delay of 100 - 0.5 = 99.5
  // samples. The floor of 2 keeps reads behind the write position.
  const double delay = std::max(2.0, sample_rate / frequency_hz - 0.5 * smear);
  // Reads reach floor(delay) + 2 cells back, so the line must be longer than that to keep them
  // from wrapping onto newer cells.
  const auto line_length = static_cast<std::size_t>(std::ceil(delay)) + 3;
  std::vector<float> line(line_length, 0.0f);
  Noise noise(seed);
  float soft = 0.0f;
  const auto excitation = static_cast<float>(0.25 + 0.75 * brightness);
  for (float& cell : line) {
    soft += excitation * (noise.White() - soft);
    cell = soft;
  }
  const auto whole = static_cast<std::size_t>(std::floor(delay));
  const double fraction = delay - std::floor(delay);
  auto read = [&](std::size_t write, std::size_t behind) {
    return line[(write + line_length - behind) % line_length];
  };
  std::size_t write = 0;
  for (float& out : pcm.samples) {
    const double near = (1.0 - fraction) * read(write, whole) + fraction * read(write, whole + 1);
    const double far =
        (1.0 - fraction) * read(write, whole + 1) + fraction * read(write, whole + 2);
    out = static_cast<float>(near);
    // The weights sum to 1, so the blend only dulls the sound; the factor below makes all of it
    // decay.
    const double next = (1.0 - 0.5 * smear) * near + 0.5 * smear * far;
    line[write] = static_cast<float>(0.9985 * next);
    write = (write + 1) % line_length;
  }
  RemoveDc(pcm);
  FadeIn(pcm, 0.001);
  FadeOut(pcm, std::min(0.05, seconds * 0.5));
  return pcm;
}

}  // namespace engine::synth
