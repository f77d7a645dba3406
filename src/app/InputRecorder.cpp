/*
 * Turns a run into recording lines and hands each of them to every output. The constructor writes
 * the header and the starting screen and then taps the input, so later events and size changes
 * arrive as lines stamped with the current poll count. EndFrame adds each frame's time and hash,
 * and Finish closes the recording with the end line.
 */
#include "app/InputRecorder.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/StateHash.h"
#include "platform/input/Input.h"

namespace gatehold::app {

InputRecorder::InputRecorder(engine::Runtime& runtime, engine::Input& input,
                             const RecordingHeader& header,
                             std::vector<std::unique_ptr<RecordingOutput>> outputs)
    : runtime_(runtime), input_(input), outputs_(std::move(outputs)) {
  Write(HeaderLine(header));
  // The screen the run starts on, which a full-screen window makes other than the header's size.
  Write(InputLine({.poll = input_.poll_count(),
                   .event = std::nullopt,
                   .screen = {input_.screen_width(), input_.screen_height(), input_.window_width(),
                              input_.window_height()}}));
  // Set only after the header and first screen line are written, so no input line can come before
  // them.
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
InputRecorder::~InputRecorder() = default;

void InputRecorder::EndFrame() {
  if (finished_) return;
  // One hash object serves all outputs of the frame.
  FrameHash hash(runtime_);
  for (const auto& output : outputs_)
    output->EndFrame(runtime_.frame_count(), runtime_.clock().real_delta_time(), hash);
}

bool InputRecorder::Finish() {
  if (finished_) return true;
  // From here on EndFrame does nothing, and with the tap removed below no input line can follow
  // the end line.
  finished_ = true;
  input_.SetTap({});
  std::string end = EndLine(runtime_.frame_count(), engine::HashOf(runtime_));
  bool ok = true;
  // The call stands left of the && so that every output is finished even after an earlier one
  // failed.
  for (const auto& output : outputs_) ok = output->Finish(end) && ok;
  if (const auto* file = FindOutput<RecordingFile>(); file && ok)
    engine::log::Info("Recorded {} frames to {}", runtime_.frame_count(), file->path());
  return ok;
}

void InputRecorder::Write(const std::string& line) {
  if (line.empty()) return;
  for (const auto& output : outputs_) output->Write(line);
}

}  // namespace gatehold::app
