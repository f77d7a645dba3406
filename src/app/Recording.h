#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PreferenceStore.h"

namespace gatehold::app {

// The file of a recorded run, JSON lines (docs/replay.md): a header with the seed, the options
// and the player record at the start; then, in order, the input that reached the runtime's input
// with the input poll it came after, and one line per frame with its time and the state hash;
// and a last line with the frame count and the final hash.
struct RecordingHeader {
  static constexpr int kVersion = 1;
  uint64_t seed = 1;
  int scene = 0;
  int width = 1280;
  int height = 720;
  float device_scale = 1.0f;  // absent in older recordings, which were all made at 1
  bool autoplay = false;
  engine::PreferenceValues record;
};

// One input: an SDL event, or a change of the screen size (pixels, then window coordinates).
struct RecordedInput {
  unsigned long long poll = 0;  // queued after this many input polls
  std::optional<SDL_Event> event;
  std::array<int, 4> screen{};
};

struct RecordedFrame {
  double seconds = 0.0;
  // A journal hashes only the frames it makes durable: hashing the whole state every frame
  // would cost a third of a headless run.
  std::optional<uint64_t> hash;
};

// Where the run stood at a frame, as the journal of a running game notes it beside the input:
// whether a battle was under way, whether its castle had fallen and its diamonds were banked,
// and what a defeat would bank then. A replay passes over these lines.
struct RecordedRun {
  bool battle = false;
  bool banked = false;
  int diamonds_collected = 0;
  int points_collected = 0;
  int minutes = 0;
  // The record's balance then: a later balance that differs means the bank went through.
  int record_diamonds = 0;
  bool operator==(const RecordedRun&) const = default;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedInput> inputs;  // in the order they came
  std::vector<RecordedFrame> frames;  // frame n at index n - 1
  std::optional<uint64_t> final_hash;
  std::optional<RecordedRun> run;  // the last one noted
};

std::string HeaderLine(const RecordingHeader& header);
// Empty for an event that the input does not keep.
std::string InputLine(const RecordedInput& input);
std::string FrameLine(unsigned long long frame, const RecordedFrame& recorded);
std::string EndLine(unsigned long long frames, uint64_t final_hash);
std::string RunLine(const RecordedRun& run);
// The text of a frame's seconds, remembered: nearly every frame of a run has the same seconds,
// and a double's 17 digits cost more to write than the rest of its line.
class SecondsText {
 public:
  std::string_view Of(double seconds);

 private:
  uint64_t bits_ = 0;
  bool known_ = false;
  std::string text_;
};
// FrameLine appended to `out`: a journal writes one per frame and keeps its buffer.
void AppendFrameLine(std::string& out, unsigned long long frame, const RecordedFrame& recorded);
void AppendFrameLine(std::string& out, unsigned long long frame, const RecordedFrame& recorded,
                     SecondsText& seconds_text);

// The largest screen a recording may ask for: an off-screen frame of this many pixels takes
// 128 MB, and more is damage rather than a wish.
inline constexpr long long kMaxScreenPixels = 7680LL * 4320LL;

// Reads a recording; nullopt, with one error line naming the line of the file, when it cannot
// be read or holds a value out of range.
std::optional<Recording> ReadRecording(const std::string& path);
// The same from a stream; `name` stands for it in the error line.
std::optional<Recording> ParseRecording(std::istream& in, const std::string& name);
// A journal that a killed program left: its last line may be cut short, and is then dropped
// with a warning; anything else damaged refuses it as ReadRecording does.
std::optional<Recording> ReadJournal(const std::string& path);
std::optional<Recording> ParseJournal(std::istream& in, const std::string& name);

}  // namespace gatehold::app
