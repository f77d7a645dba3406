/*
 * Turns a list of notes into PCM sound. Instruments must be registered before the notes that use
 * them, because a note naming an unknown index is dropped as it is added. Notes and phrases gather
 * in one list, and both render calls walk it through RenderNotes, differing in how each sound is
 * mixed into the result.
 */
#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Oscillator.h"

namespace engine::synth {

// A tempo of zero or less, or NaN, falls back to 120 beats per minute, which is 0.5 seconds per
// beat.
Sequencer::Sequencer(double beats_per_minute, int sample_rate)
    : seconds_per_beat_(60.0 / (beats_per_minute > 0.0 ? beats_per_minute : 120.0)),
      sample_rate_(sample_rate > 0 ? sample_rate : kDefaultSampleRate) {}

int Sequencer::AddInstrument(Instrument instrument, float gain) {
  channels_.push_back({std::move(instrument), gain, false});
  return static_cast<int>(channels_.size()) - 1;
}

int Sequencer::AddOneShot(Instrument instrument, float gain) {
  channels_.push_back({std::move(instrument), gain, true});
  return static_cast<int>(channels_.size()) - 1;
}

void Sequencer::Add(const Note& note) {
  if (note.instrument < 0 || note.instrument >= static_cast<int>(channels_.size())) {
    log::Error("Note for unknown instrument {} left out", note.instrument);
    return;
  }
  notes_.push_back(note);
}

double Sequencer::AddPhrase(int instrument, double start_beat, std::string_view text,
                            float velocity) {
  // The returned beat comes from the phrase's length, not from the notes accepted, so phrases can
  // be chained by passing it as the next start_beat.
  const Phrase phrase = ParsePhrase(text, instrument, start_beat, velocity);
  for (const Note& note : phrase.notes) Add(note);
  return start_beat + phrase.length_beats;
}

// Rounds from the absolute beat, so errors do not add up along a track: at 120 beats per minute
// and 44100 Hz, beat 1 is sample 22050 and beat 3 is 66150.
std::int64_t Sequencer::SampleAtBeat(double beat) const {
  return std::llround(beat * seconds_per_beat_ * sample_rate_);
}

template <typename Place>
void Sequencer::RenderNotes(Place&& place) const {
  using Key = std::tuple<int, double, std::int64_t, float>;
  std::map<Key, Pcm> rendered;
  for (const Note& note : notes_) {
    const Channel& channel = channels_[static_cast<std::size_t>(note.instrument)];
    const std::int64_t start = SampleAtBeat(note.start_beat);
    const std::int64_t gate =
        channel.one_shot ? 0 : SampleAtBeat(note.start_beat + note.length_beats) - start;
    // The channel's gain is no part of the key, since it is applied when the sound is placed. A
    // one-shot has gate 0, so notes of different lengths share one rendering.
    const Key key{note.instrument, note.pitch, gate, note.velocity};
    auto found = rendered.find(key);
    if (found == rendered.end()) {
      const Voice voice{NoteToHz(note.pitch), static_cast<double>(gate) / sample_rate_,
                        note.velocity, sample_rate_};
      found = rendered.emplace(key, channel.instrument(voice)).first;
    }
    place(found->second, start, channel.gain);
  }
}

Pcm Sequencer::RenderLoop(double length_beats) const {
  Pcm loop;
  loop.sample_rate = sample_rate_;
  loop.samples.assign(
      static_cast<std::size_t>(std::max<std::int64_t>(SampleAtBeat(length_beats), 0)), 0.0f);
  // A length of zero or less leaves no samples to wrap the sounds into.
  if (loop.samples.empty()) return loop;
  RenderNotes([&loop](const Pcm& sound, std::int64_t start, float gain) {
    MixWrapped(loop, sound, start, gain);
  });
  return loop;
}

Pcm Sequencer::RenderOnce() const {
  Pcm once;
  once.sample_rate = sample_rate_;
  RenderNotes([&once](const Pcm& sound, std::int64_t start, float gain) {
    MixAtSample(once, sound, start, gain);
  });
  return once;
}

}  // namespace engine::synth
