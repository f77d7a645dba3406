/*
 * Parses a line of note text into timed notes. ParsePhrase cuts it at spaces, strips the accent
 * mark, then the length, then splits the rest at '+' for ParsePitch. Two values carry over from
 * token to token: the current beat and the last length read. A bad token still advances the beat,
 * which keeps later notes in time.
 */
#include "platform/audio/Phrase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "platform/Log.h"

namespace engine::synth {

namespace {

constexpr double kUnpitched = 60.0;
constexpr float kAccent = 1.3f;
constexpr float kSoft = 0.55f;

// Returns nothing unless the whole name is used up, so "C4z" and a bare "C#" are both rejected.
// Only capital letters name notes.
std::optional<double> ParsePitch(std::string_view name) {
  if (name == "x") return kUnpitched;
  if (name.size() < 2) return std::nullopt;
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name.front();
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  std::size_t at = 1;
  while (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
    semitone += name[at] == '#' ? 1 : -1;
    ++at;
  }
  int octave = 0;
  const char* begin = name.data() + at;
  const char* end = name.data() + name.size();
  const auto [rest, error] = std::from_chars(begin, end, octave);
  if (error != std::errc() || rest != end || begin == end) return std::nullopt;
  // Octaves start at C, and C4 is 60. Bb2 gives 12 * 3 + 11 - 1 = 46; accidentals may cross the
  // octave, so Cb4 is 59.
  return 12.0 * (octave + 1) + semitone;
}

std::optional<double> ParseLength(std::string_view text) {
  // from_chars for double does not take a leading '.', which is handy to write: add the 0.
  std::array<char, 32> buffer{};
  std::size_t size = 0;
  if (text.starts_with('.')) buffer[size++] = '0';
  // The added '0' counts towards the 32 characters that fit; longer text is refused rather than
  // cut short.
  if (text.empty() || text.size() + size > buffer.size()) return std::nullopt;
  std::copy(text.begin(), text.end(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
  size += text.size();
  double length = 0.0;
  const char* end = buffer.data() + size;
  const auto [rest, error] = std::from_chars(buffer.data(), end, length);
  if (error != std::errc() || rest != end || !(length > 0.0)) return std::nullopt;
  return length;
}

}  // namespace

Phrase ParsePhrase(std::string_view text, int instrument, double start_beat, float velocity) {
  Phrase phrase;
  double length = 1.0;
  double beat = start_beat;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t token_end = std::min(text.find(' ', at), text.size());
    std::string_view token = text.substr(at, token_end - at);
    at = token_end;

    float token_velocity = velocity;
    // The mark must come off before the length is parsed, since ParseLength rejects trailing
    // characters. It affects this token alone, unlike the length.
    if (token.ends_with('!')) {
      token_velocity *= kAccent;
      token.remove_suffix(1);
    } else if (token.ends_with('?')) {
      token_velocity *= kSoft;
      token.remove_suffix(1);
    }
    std::string_view pitches = token;
    bool readable = true;
    if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
      pitches = token.substr(0, colon);
      if (const auto parsed = ParseLength(token.substr(colon + 1))) {
        // Stays in force for later tokens, even if this one's pitches turn out unreadable: "H4:2
        // C4" is a two-beat rest, then a two-beat C4.
        length = *parsed;
      } else {
        readable = false;
      }
    }
    std::vector<double> chord;
    if (readable && pitches != "r") {
      std::size_t from = 0;
      // The `<=` gives an empty piece after a trailing '+' its own turn, so "C4+" is refused
      // instead of read as C4.
      while (readable && from <= pitches.size()) {
        const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
        if (const auto pitch = ParsePitch(pitches.substr(from, plus - from))) {
          chord.push_back(*pitch);
        } else {
          readable = false;
        }
        from = plus + 1;
      }
    }
    if (!readable) {
      log::Error("Unreadable note '{}' in a phrase; kept as a rest", token);
      // Drops pitches already read, so a chord with one bad name is silent as a whole.
      chord.clear();
    }
    for (double pitch : chord) {
      phrase.notes.push_back({pitch, beat, length, instrument, token_velocity});
    }
    beat += length;
  }
  phrase.length_beats = beat - start_beat;
  return phrase;
}

}  // namespace engine::synth
