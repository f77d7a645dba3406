#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace gatehold::app {

// Where a recorder's lines go: the file of --record, the journal of a running game. Lines come
// without their newline.
class RecordingOutput {
 public:
  virtual ~RecordingOutput() = default;
  virtual void Write(std::string_view line) = 0;
  // After the frame's line: the end of one frame of the run.
  virtual void EndFrame() {}
  // Writes the end line and closes; false, with an error line, when any write failed.
  virtual bool Finish(std::string_view end_line) = 0;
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
  bool Finish(std::string_view end_line) override;
  const std::string& path() const { return path_; }

 private:
  void Close();

  std::string path_;
  std::FILE* file_ = nullptr;
  bool ok_ = true;
};

}  // namespace gatehold::app
