/*
 * Renders one note or drum hit per call from a Voice, which supplies velocity and sample rate and,
 * where used, pitch and gate time. Sustained instruments render an amplitude envelope first, and
 * its length sets the length of the note; Shaped then multiplies it with the tone. The drums and
 * cymbals ignore the gate and run for a fixed time under Decay shapes, while the harp is a plucked
 * string. Oscillators, filters and noise are created afresh in each call, so overlapping notes
 * share no state, and fixed noise seeds make a repeated hit come out the same.
 */
#include "content/sounds/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Decay.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Noise.h"
#include "platform/audio/OnePoleHighPass.h"
#include "platform/audio/OnePoleLowPass.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Pluck.h"
#include "platform/audio/ResonantFilter.h"

namespace gatehold::content::instrument {

namespace {

using namespace engine::synth;

// Brass and DriveBass hold a filter setting for this many samples, about a third of a millisecond
// at 48000 Hz, which is too short to hear as steps.
constexpr int kRetuneEvery = 16;

// A few cents apart, two oscillators beat slowly, which makes a section out of one voice.
constexpr double kDetune = 1.004;

// Vibrato that fades in after the note has settled, as a player's does.
class Vibrato {
 public:
  Vibrato(int sample_rate, double rate_hz, double depth, double delay)
      : wobble_(Waveform::kSine, sample_rate), rate_hz_(rate_hz), depth_(depth), delay_(delay) {}

  // Call it once per output sample: t drives just the fade, while the wobble advances by one step
  // per call.
  double Next(double t) {
    // The fade takes 0.3 s after the delay, so a delay of 0.25 s reaches full depth at 0.55 s. The
    // clamp holds it at zero before that and at one afterwards.
    const double fade = std::clamp((t - delay_) / 0.3, 0.0, 1.0);
    // Returns a factor for the pitch, not an offset: a depth of 0.004 swings it between 0.996 and
    // 1.004, about 7 cents either way.
    return 1.0 + fade * depth_ * wobble_.Next(rate_hz_);
  }

 private:
  Oscillator wobble_;
  double rate_hz_;
  double depth_;
  double delay_;
};

// A note under an amplitude envelope: `sample_at(t, i)` for every sample the envelope lasts.
template <typename SampleAt>
Pcm Shaped(const std::vector<float>& amplitude, const Voice& voice, SampleAt&& sample_at) {
  // Samples are computed strictly in order from index 0, because the callbacks keep oscillators
  // and filters that step forward on each call.
  Pcm pcm;
  pcm.sample_rate = voice.sample_rate;
  pcm.samples.resize(amplitude.size());
  const double period = 1.0 / voice.sample_rate;
  for (std::size_t i = 0; i < amplitude.size(); ++i) {
    // Velocity is applied here, so a callback must not scale its output by it again. Brass uses it
    // inside the callback too, but for brightness.
    pcm.samples[i] = static_cast<float>(voice.velocity * amplitude[i] *
                                        sample_at(static_cast<double>(i) * period, i));
  }
  return pcm;
}

std::vector<float> Amplitude(const Envelope& envelope, const Voice& voice) {
  // Rendering at the voice's own rate makes index i in the envelope the same moment as sample i in
  // the note.
  return envelope.Render(voice.gate_seconds, voice.sample_rate);
}

}  // namespace

Pcm Brass(const Voice& voice) {
  Vibrato vibrato(voice.sample_rate, 5.0, 0.004, 0.25);
  const std::vector<float> amp = Amplitude(Envelope(0.035, 0.25, 0.75, 0.18), voice);
  // A second envelope for brightness, read with the index of the first. Both must therefore cover
  // the same length, so keep the gate and the 0.18 s release equal when changing either.
  const std::vector<float> bite = Amplitude(Envelope(0.03, 0.35, 0.35, 0.18), voice);
  Oscillator a(Waveform::kSaw, voice.sample_rate);
  Oscillator b(Waveform::kSaw, voice.sample_rate, 0.31);
  ResonantFilter tone(voice.sample_rate, voice.frequency_hz * 3.0, 1.2);
  return Shaped(amp, voice, [&](double t, std::size_t i) {
    if (i % kRetuneEvery == 0) {
      // Harder notes open the filter further. At full velocity the cutoff goes from 7.5 times the
      // pitch at the peak of the bite to 3.6 times at its 0.35 sustain; at half velocity the peak
      // is just 4.5 times.
      tone.Tune(voice.frequency_hz * (1.5 + 6.0 * bite[i] * voice.velocity), 1.2);
    }
    const double f = voice.frequency_hz * vibrato.Next(t);
    // At 440 Hz the second saw runs at 441.76 Hz, so the pair beats a little under twice a second.
    return tone.LowPass(0.5f * (a.Next(f) + b.Next(f * kDetune)));
  });
}

Pcm Flute(const Voice& voice) {
  Vibrato vibrato(voice.sample_rate, 5.2, 0.006, 0.2);
  Oscillator body(Waveform::kSine, voice.sample_rate);
  Oscillator overtone(Waveform::kTriangle, voice.sample_rate);
  Noise air(7);
  // The breath noise is centred an octave above the written note and stays there, without
  // following the vibrato.
  ResonantFilter chiff(voice.sample_rate, voice.frequency_hz * 2.0, 3.0);
  return Shaped(Amplitude(Envelope(0.07, 0.1, 0.85, 0.2), voice), voice,
                [&](double t, std::size_t) {
                  const double f = voice.frequency_hz * vibrato.Next(t);
                  const double tone = 0.8 * body.Next(f) + 0.15 * overtone.Next(2.0 * f);
                  return tone + 0.12 * chiff.BandPass(air.White());
                });
}

Pcm Harp(const Voice& voice) {
  // The string rings on past the note; seeded by pitch so that every string has its own grain.
  const auto seed = static_cast<std::uint32_t>(voice.frequency_hz * 16.0);
  // The gate sets the length together with a fixed tail: a 0.5 s note gives a 1.4 s clip.
  Pcm pcm = Pluck(voice.frequency_hz, voice.gate_seconds + 0.9, 0.45, seed, voice.sample_rate);
  // This path bypasses Shaped, so velocity has to be applied separately.
  Scale(pcm, voice.velocity);
  return pcm;
}

Pcm Pad(const Voice& voice) {
  Oscillator a(Waveform::kSaw, voice.sample_rate);
  Oscillator b(Waveform::kSaw, voice.sample_rate, 0.5);
  OnePoleLowPass warm1(voice.sample_rate, 900.0);
  OnePoleLowPass warm2(voice.sample_rate, 1400.0);
  const double f = voice.frequency_hz;
  return Shaped(Amplitude(Envelope(0.5, 0.6, 0.8, 0.9), voice), voice, [&](double, std::size_t) {
    // Detuning one saw down and the other up keeps the pair centred on the written pitch, where
    // Strings and Brass lean slightly sharp.
    const double raw = 0.5 * a.Next(f / kDetune) + 0.5 * b.Next(f * kDetune);
    // Two gentle filters in series fall off twice as steeply above their corners as one would,
    // which takes the edge off the saws.
    return warm2.Process(warm1.Process(static_cast<float>(raw)));
  });
}

Pcm Strings(const Voice& voice) {
  Vibrato vibrato(voice.sample_rate, 5.8, 0.005, 0.15);
  Oscillator a(Waveform::kSaw, voice.sample_rate);
  Oscillator b(Waveform::kSaw, voice.sample_rate, 0.4);
  // The cutoff is fixed, not tied to pitch, so high notes come out purer: at 880 Hz just the first
  // two harmonics lie below it.
  ResonantFilter body(voice.sample_rate, 2200.0, 0.8);
  return Shaped(Amplitude(Envelope(0.12, 0.3, 0.85, 0.35), voice), voice,
                [&](double t, std::size_t) {
                  const double f = voice.frequency_hz * vibrato.Next(t);
                  return body.LowPass(0.5f * (a.Next(f) + b.Next(f * kDetune)));
                });
}

Pcm SoftBass(const Voice& voice) {
  Oscillator body(Waveform::kTriangle, voice.sample_rate);
  Oscillator sub(Waveform::kSine, voice.sample_rate);
  const double f = voice.frequency_hz;
  // Both oscillators run at the written pitch; the sine thickens the fundamental instead of adding
  // an octave below, as DriveBass does.
  return Shaped(Amplitude(Envelope(0.01, 0.4, 0.6, 0.12), voice), voice,
                [&](double, std::size_t) { return 0.6 * body.Next(f) + 0.5 * sub.Next(f); });
}

Pcm DriveBass(const Voice& voice) {
  Oscillator saw(Waveform::kSaw, voice.sample_rate);
  Oscillator sub(Waveform::kSquare, voice.sample_rate);
  ResonantFilter tone(voice.sample_rate, 800.0, 2.5);
  Decay pluck(0.0, 0.06, voice.sample_rate);
  const double f = voice.frequency_hz;
  return Shaped(Amplitude(Envelope(0.004, 0.12, 0.65, 0.05), voice), voice,
                [&](double, std::size_t i) {
                  // Stepped on every sample, outside the retune test. Inside it, the decay would
                  // run sixteen times too slowly.
                  const double opening = pluck.Next();
                  // The cutoff falls from about 12 times the pitch to 2 times: for a 55 Hz note,
                  // from 660 Hz towards 110 Hz.
                  if (i % kRetuneEvery == 0) tone.Tune(f * (2.0 + 10.0 * opening), 2.5);
                  return tone.LowPass(0.7f * saw.Next(f) + 0.3f * sub.Next(f * 0.5));
                });
}

Pcm Lead(const Voice& voice) {
  Vibrato vibrato(voice.sample_rate, 6.0, 0.006, 0.18);
  Oscillator square(Waveform::kSquare, voice.sample_rate);
  Oscillator saw(Waveform::kSaw, voice.sample_rate, 0.25);
  OnePoleLowPass soften(voice.sample_rate, 3500.0);
  return Shaped(Amplitude(Envelope(0.008, 0.15, 0.7, 0.12), voice), voice,
                [&](double t, std::size_t) {
                  const double f = voice.frequency_hz * vibrato.Next(t);
                  // The weights add up to 1, so the mix has the same range as a single oscillator
                  // before it is softened.
                  return soften.Process(0.55f * square.Next(f) + 0.45f * saw.Next(f * kDetune));
                });
}

Pcm Kick(const Voice& voice) {
  Oscillator body(Waveform::kSine, voice.sample_rate);
  Noise beater(11);
  OnePoleLowPass dull(voice.sample_rate, 2500.0);
  Decay tone(0.001, 0.12, voice.sample_rate);
  Decay click(0.0, 0.003, voice.sample_rate);
  // The pitch is fixed and the voice's frequency is not used; the fast fall from 160 to 55 Hz
  // makes the punch.
  const Sweep drop{160.0, 55.0, 0.07};
  return Generate(
      0.45,
      [&](double t) {
        return voice.velocity * (body.Next(drop.At(t)) * tone.Next() +
                                 0.3 * dull.Process(beater.White()) * click.Next());
      },
      voice.sample_rate);
}

Pcm Snare(const Voice& voice) {
  Oscillator shell(Waveform::kTriangle, voice.sample_rate);
  Noise wires(23);
  ResonantFilter rattle(voice.sample_rate, 3200.0, 0.7);
  Decay tone(0.001, 0.05, voice.sample_rate);
  // The wires ring a little longer than the shell, so the hit ends in rattle and not in tone.
  Decay noise(0.001, 0.07, voice.sample_rate);
  const Sweep drop{230.0, 180.0, 0.03};
  return Generate(
      0.35,
      [&](double t) {
        return voice.velocity * (0.5 * shell.Next(drop.At(t)) * tone.Next() +
                                 0.8 * rattle.BandPass(wires.White()) * noise.Next());
      },
      voice.sample_rate);
}

Pcm HiHat(const Voice& voice) {
  Noise metal(31);
  OnePoleHighPass bright(voice.sample_rate, 7000.0);
  // A centre of 9000 Hz must lie below half the sample rate, so this voice needs more than 18000
  // samples a second.
  ResonantFilter sizzle(voice.sample_rate, 9000.0, 1.5);
  Decay shape(0.0005, 0.022, voice.sample_rate);
  return Generate(
      0.12,
      [&](double) {
        const float hiss = bright.Process(metal.White());
        // The same hiss goes in directly and through the band filter, which lifts the region
        // around 9000 Hz without losing the rest.
        return voice.velocity * (0.6 * hiss + 0.6 * sizzle.BandPass(hiss)) * shape.Next();
      },
      voice.sample_rate);
}

Pcm Shaker(const Voice& voice) {
  Noise seeds(37);
  ResonantFilter band(voice.sample_rate, 6000.0, 1.2);
  // The 12 ms attack makes the noise swell in, where the hi-hat's half millisecond gives a tick.
  Decay shape(0.012, 0.03, voice.sample_rate);
  return Generate(
      0.14, [&](double) { return voice.velocity * band.BandPass(seeds.White()) * shape.Next(); },
      voice.sample_rate);
}

Pcm Crash(const Voice& voice) {
  Noise metal(41);
  OnePoleHighPass bright(voice.sample_rate, 4000.0);
  ResonantFilter shimmer(voice.sample_rate, 6500.0, 0.9);
  // The decay is about twenty times the hi-hat's, so the clip needs 2.2 s to die away.
  Decay shape(0.001, 0.45, voice.sample_rate);
  return Generate(
      2.2,
      [&](double) {
        const float hiss = bright.Process(metal.White());
        return voice.velocity * (0.5 * hiss + 0.5 * shimmer.BandPass(hiss)) * shape.Next();
      },
      voice.sample_rate);
}

Pcm Tom(const Voice& voice) {
  Oscillator body(Waveform::kSine, voice.sample_rate);
  Noise skin(43);
  ResonantFilter thump(voice.sample_rate, voice.frequency_hz * 3.0, 1.0);
  Decay tone(0.001, 0.14, voice.sample_rate);
  Decay hit(0.0, 0.02, voice.sample_rate);
  // Starts a fifth above the note and lands on it within 50 ms: a 120 Hz tom begins at 180 Hz.
  const Sweep drop{voice.frequency_hz * 1.5, voice.frequency_hz, 0.05};
  return Generate(
      0.6,
      [&](double t) {
        return voice.velocity * (body.Next(drop.At(t)) * tone.Next() +
                                 0.4 * thump.BandPass(skin.White()) * hit.Next());
      },
      voice.sample_rate);
}

Pcm Timpani(const Voice& voice) {
  Oscillator first(Waveform::kSine, voice.sample_rate);
  Oscillator second(Waveform::kSine, voice.sample_rate, 0.2);
  Oscillator third(Waveform::kSine, voice.sample_rate, 0.4);
  Noise skin(47);
  OnePoleLowPass felt(voice.sample_rate, 600.0);
  Decay ring1(0.002, 0.5, voice.sample_rate);
  Decay ring2(0.002, 0.3, voice.sample_rate);
  Decay ring3(0.002, 0.2, voice.sample_rate);
  Decay head(0.0, 0.03, voice.sample_rate);
  // Shapes pitch, not loudness: the blow starts 3% sharp, about half a semitone, and settles
  // within a fraction of a second.
  Decay settle(0.0, 0.05, voice.sample_rate);
  return Generate(
      1.3,
      [&](double) {
        // The head is tighter just after the blow: the pitch sags a little as it rings.
        const double f = voice.frequency_hz * (1.0 + 0.03 * settle.Next());
        // Higher partials are quieter and die sooner, so the tone grows plainer as it rings. Their
        // ratios multiply the sagging f, so the three drop together and stay in tune with one
        // another.
        const double tone = first.Next(f) * ring1.Next() +
                            0.45 * second.Next(f * 1.5) * ring2.Next() +
                            0.25 * third.Next(f * 1.99) * ring3.Next();
        return voice.velocity * (tone + 0.5 * felt.Process(skin.White()) * head.Next());
      },
      voice.sample_rate);
}

}  // namespace gatehold::content::instrument
