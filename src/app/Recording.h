#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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
  uint64_t hash = 0;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedInput> inputs;  // in the order they came
  std::vector<RecordedFrame> frames;  // frame n at index n - 1
  std::optional<uint64_t> final_hash;
};

std::string HeaderLine(const RecordingHeader& header);
// Empty for an event that the input does not keep.
std::string InputLine(const RecordedInput& input);
std::string FrameLine(unsigned long long frame, const RecordedFrame& recorded);
std::string EndLine(unsigned long long frames, uint64_t final_hash);

// Reads a recording; nullopt, with one error line naming the line of the file, when it cannot
// be read or holds a value out of range.
std::optional<Recording> ReadRecording(const std::string& path);

}  // namespace gatehold::app
