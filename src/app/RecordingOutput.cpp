#include "app/RecordingOutput.h"

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace gatehold::app {

RecordingFile::RecordingFile(std::string path) : path_(std::move(path)) {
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
    if (ok_) engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
    ok_ = false;
  }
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
  file_ = nullptr;
}

}  // namespace gatehold::app
