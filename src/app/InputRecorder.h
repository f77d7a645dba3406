#pragma once

#include <cstdio>
#include <string>

#include "app/Recording.h"
#include "platform/RuntimeSystem.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace gatehold::app {

// Writes the run as it plays into a recording (see Recording.h): the header now, every input
// the runtime's input queues (a player's, the window's, the autoplay bot's) as it comes, and
// each frame's time and state hash at the frame's end. Each line is handed to the system as it
// is written, so a run that crashes leaves the recording up to its last frame.
class InputRecorder : public engine::RuntimeSystem {
 public:
  InputRecorder(engine::Runtime& runtime, engine::Input& input, std::string path,
                const RecordingHeader& header);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // False, with an error line, once a write has failed.
  bool ok() const { return ok_; }
  void EndFrame() override;
  // Writes the end line and closes the file; false, with an error line, when any write failed.
  bool Finish();

 private:
  void Write(const std::string& line);
  void Close();

  engine::Runtime& runtime_;
  engine::Input& input_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool ok_ = true;
};

}  // namespace gatehold::app
