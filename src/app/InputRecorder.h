#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "app/RecordingOutput.h"
#include "platform/RuntimeSystem.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace gatehold::app {

// Writes the run as it plays into a recording (see Recording.h) on each of its outputs: the
// header now, every input the runtime's input queues (a player's, the window's, the autoplay
// bot's) as it comes, and each frame's time and state hash at the frame's end.
class InputRecorder : public engine::RuntimeSystem {
 public:
  InputRecorder(engine::Runtime& runtime, engine::Input& input, const RecordingHeader& header,
                std::vector<std::unique_ptr<RecordingOutput>> outputs);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  void EndFrame() override;
  // Writes the end line and closes the outputs; false, with an error line, when any write
  // failed.
  bool Finish();

  // The output of class T, or nullptr.
  template <typename T>
  T* FindOutput() const {
    for (const auto& output : outputs_)
      if (output->class_id() == engine::TypeIdOf<T>()) return static_cast<T*>(output.get());
    return nullptr;
  }

 private:
  void Write(const std::string& line);

  engine::Runtime& runtime_;
  engine::Input& input_;
  std::vector<std::unique_ptr<RecordingOutput>> outputs_;
  bool finished_ = false;
};

}  // namespace gatehold::app
