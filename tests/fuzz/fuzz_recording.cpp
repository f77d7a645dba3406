// Feeds any bytes to the recording and journal readers, as a damaged or hostile file handed to
// --replay, or a journal torn by a kill, could be: nothing may crash or throw, and whatever they
// accept writes back to lines that read back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Recording.h"
#include "platform/Log.h"

namespace {

using gatehold::app::Recording;

std::string LinesOf(const Recording& recording) {
  std::string text = gatehold::app::HeaderLine(recording.header) + "\n";
  size_t frame = 0;
  size_t input = 0;
  // Inputs before the frames of their poll, as the recorder writes them.
  while (frame < recording.frames.size() || input < recording.inputs.size()) {
    bool input_first =
        input < recording.inputs.size() &&
        (frame == recording.frames.size() || recording.inputs[input].poll <= frame + 1);
    if (input_first) {
      text += gatehold::app::InputLine(recording.inputs[input++]) + "\n";
    } else {
      text += gatehold::app::FrameLine(frame + 1, recording.frames[frame]) + "\n";
      ++frame;
    }
  }
  if (recording.run) text += gatehold::app::RunLine(*recording.run) + "\n";
  if (recording.final_hash)
    text += gatehold::app::EndLine(recording.frames.size(), *recording.final_hash) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::log::SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  auto recording = gatehold::app::ParseRecording(in, "fuzz");
  // A journal reads what a recording reads, and may drop a torn last line besides.
  std::istringstream journal_in(bytes);
  auto journal = gatehold::app::ParseJournal(journal_in, "journal");
  if (recording && !journal) std::abort();
  if (journal) {
    std::string lines = LinesOf(*journal);
    std::istringstream again(lines);
    auto reread = gatehold::app::ParseRecording(again, "again");
    if (!reread || LinesOf(*reread) != lines) std::abort();
  }
  if (!recording) return 0;
  std::string written = LinesOf(*recording);
  std::istringstream again(written);
  auto reread = gatehold::app::ParseRecording(again, "again");
  if (!reread) std::abort();
  if (LinesOf(*reread) != written) std::abort();
  return 0;
}
