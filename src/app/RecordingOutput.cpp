/*
 * Writes a recorded run to a file, one line at a time, and keeps whether every write so far has
 * worked. EndFrame builds a frame's line in a reused buffer and passes it to Write; Finish adds
 * the last line, closes the file and reports the outcome.
 */
#include "app/RecordingOutput.h"

#include <cerrno>
#include <cstring>

#include "app/Recording.h"
#include "platform/Log.h"
#include "platform/StateHash.h"

namespace gatehold::app {

// The first call fixes the value, so one FrameHash must not serve a second frame.
uint64_t FrameHash::value() {
  if (!hash_) hash_ = engine::HashOf(runtime_);
  return *hash_;
}

RecordingFile::RecordingFile(std::string path)
    : RecordingOutput(engine::TypeIdOf<RecordingFile>()), path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    ok_ = false;
    engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
  }
}

RecordingFile::~RecordingFile() {
  Close();
}

void RecordingFile::Write(std::string_view line) {
  if (!file_ || line.empty()) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
    // Only the first failure is logged; ok_ then stays false until Finish returns it.
    if (ok_) engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
    ok_ = false;
  }
}

void RecordingFile::EndFrame(unsigned long long frame, double seconds, FrameHash& hash) {
  frame_line_.clear();
  AppendFrameLine(frame_line_, frame, {seconds, hash.value()}, seconds_text_);
  Write(frame_line_);
}

bool RecordingFile::Finish(std::string_view end_line) {
  Write(end_line);
  Close();
  return ok_;
}

void RecordingFile::Close() {
  if (!file_) return;
  if (std::fclose(file_) != 0 && ok_) {
    engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
    ok_ = false;
  }
  // The null makes the destructor's Close harmless after Finish.
  file_ = nullptr;
}

}  // namespace gatehold::app
