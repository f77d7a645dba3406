#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/Recording.h"
#include "platform/TypeId.h"

namespace engine {
class Runtime;
}

namespace gatehold::app {

// The state hash of the frame that ends, worked out at most once, for the outputs that want it.
class FrameHash {
 public:
  explicit FrameHash(const engine::Runtime& runtime) : runtime_(runtime) {}
  uint64_t value();

 private:
  const engine::Runtime& runtime_;
  std::optional<uint64_t> hash_;
};

// Where a recorder's lines go: the file of --record, the journal of a running game. Lines come
// without their newline.
class RecordingOutput {
 public:
  virtual ~RecordingOutput() = default;
  // The class it is, for InputRecorder::FindOutput.
  engine::TypeId class_id() const { return class_id_; }
  virtual void Write(std::string_view line) = 0;
  // The end of one frame of the run: its line, with the time it was given.
  virtual void EndFrame(unsigned long long frame, double seconds, FrameHash& hash) = 0;
  // Writes the end line and closes; false, with an error line, when any write failed.
  virtual bool Finish(std::string_view end_line) = 0;

 protected:
  explicit RecordingOutput(engine::TypeId class_id) : class_id_(class_id) {}

 private:
  engine::TypeId class_id_;
};

// The file of --record: each line is handed to the system as it is written, so a run that
// crashes leaves the recording up to its last frame.
class RecordingFile : public RecordingOutput {
 public:
  explicit RecordingFile(std::string path);
  ~RecordingFile() override;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  void Write(std::string_view line) override;
  // Every frame with its hash, for the replay to check each one.
  void EndFrame(unsigned long long frame, double seconds, FrameHash& hash) override;
  bool Finish(std::string_view end_line) override;
  const std::string& path() const { return path_; }

 private:
  void Close();

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string frame_line_;  // kept, so that a frame's line allocates nothing
  SecondsText seconds_text_;
  bool ok_ = true;
};

}  // namespace gatehold::app
