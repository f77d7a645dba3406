#pragma once

#include <string_view>
#include <vector>

namespace engine::synth {

struct Note {
  double pitch;  // equal-tempered note number, 60 = middle C
  double start_beat;
  double length_beats;
  int instrument;
  float velocity = 1.0f;
};

struct Phrase {
  std::vector<Note> notes;
  double length_beats = 0.0;
};

// Reads a line of music written as text, so that tunes stay readable in code. Tokens are
// separated by spaces: a pitch name (C4 is note 60; F#3, Bb2), several joined by '+' for a chord,
// 'x' for a hit of an unpitched instrument, or 'r' for a rest; then optionally ':' and a length
// in beats (without one the previous length holds, 1 at first); then optionally '!' to accent
// the note or '?' to play it softly. "D4+F#4+A4:2 r:1 E5:0.5! x?" is valid. A token that cannot
// be read is logged and kept as a rest, so the rest of the line stays in time.
Phrase ParsePhrase(std::string_view text, int instrument, double start_beat, float velocity = 1.0f);

}  // namespace engine::synth
