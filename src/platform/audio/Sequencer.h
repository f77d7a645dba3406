#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/Pcm.h"
#include "platform/audio/Phrase.h"

namespace engine::synth {

// What an instrument is asked to play: one note, held for `gate_seconds`. The instrument returns
// the whole sound of the note, its release tail included.
struct Voice {
  double frequency_hz;
  double gate_seconds;
  float velocity;
  int sample_rate;
};

using Instrument = std::function<Pcm(const Voice&)>;

// Places notes on a beat grid at a fixed tempo and renders them, either as a loop of a given
// length (tails wrap round to the start) or as a one-shot long enough for the last tail.
// Identical notes are rendered once and reused, which keeps drum tracks cheap.
class Sequencer {
 public:
  explicit Sequencer(double beats_per_minute, int sample_rate = kDefaultSampleRate);

  // Returns the instrument's number for notes and phrases. A one-shot instrument (a drum) sounds
  // the same whatever the note's length, so it is rendered once per pitch and loudness.
  int AddInstrument(Instrument instrument, float gain = 1.0f);
  int AddOneShot(Instrument instrument, float gain = 1.0f);
  void Add(const Note& note);
  // Adds a phrase written as text (see ParsePhrase); returns the beat after its end.
  double AddPhrase(int instrument, double start_beat, std::string_view text, float velocity = 1.0f);

  double SecondsPerBeat() const { return seconds_per_beat_; }
  std::int64_t SampleAtBeat(double beat) const;

  Pcm RenderLoop(double length_beats) const;
  Pcm RenderOnce() const;

 private:
  struct Channel {
    Instrument instrument;
    float gain;
    bool one_shot;
  };

  template <typename Place>
  void RenderNotes(Place&& place) const;

  double seconds_per_beat_;
  int sample_rate_;
  std::vector<Channel> channels_;
  std::vector<Note> notes_;
};

}  // namespace engine::synth
