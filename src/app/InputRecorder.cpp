#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/StateHash.h"
#include "platform/input/Input.h"

namespace gatehold::app {

InputRecorder::InputRecorder(engine::Runtime& runtime, engine::Input& input, std::string path,
                             const RecordingHeader& header)
    : runtime_(runtime), input_(input), path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    ok_ = false;
    engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
    return;
  }
  Write(HeaderLine(header));
  input_.SetTap(
      {.event =
           [this](const SDL_Event& event) {
             Write(InputLine({.poll = input_.poll_count(), .event = event}));
           },
       .screen =
           [this](int pixel_width, int pixel_height, int window_width, int window_height) {
             Write(InputLine({.poll = input_.poll_count(),
                              .event = std::nullopt,
                              .screen = {pixel_width, pixel_height, window_width, window_height}}));
           }});
}

// The input, added to the runtime before this recorder, is gone already: its tap went with it.
InputRecorder::~InputRecorder() {
  Close();
}

void InputRecorder::EndFrame() {
  Write(FrameLine(runtime_.frame_count(),
                  {runtime_.clock().real_delta_time(), engine::HashOf(runtime_)}));
}

bool InputRecorder::Finish() {
  input_.SetTap({});
  Write(EndLine(runtime_.frame_count(), engine::HashOf(runtime_)));
  Close();
  if (ok_) engine::log::Info("Recorded {} frames to {}", runtime_.frame_count(), path_);
  return ok_;
}

void InputRecorder::Write(const std::string& line) {
  if (!file_ || line.empty()) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF ||
      std::fflush(file_) != 0) {
    if (ok_) engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
    ok_ = false;
  }
}

void InputRecorder::Close() {
  if (!file_) return;
  if (std::fclose(file_) != 0 && ok_) {
    engine::log::Error("Cannot write the recording {} ({})", path_, std::strerror(errno));
    ok_ = false;
  }
  file_ = nullptr;
}

}  // namespace gatehold::app
