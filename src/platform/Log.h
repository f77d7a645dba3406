#pragma once

#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The platform log: one logger for the whole program. The game's own lines go out exactly as
// written at information, warning and error level; chatty lines (one per sound, say) go out at
// debug level, which the console shows only when verbose. Format arguments use {} placeholders.
namespace engine::log {

enum class Level { kDebug, kInfo, kWarning, kError };

void Write(Level level, std::string_view text);

inline void Debug(std::string_view text) {
  Write(Level::kDebug, text);
}

inline void Info(std::string_view text) {
  Write(Level::kInfo, text);
}
inline void Warning(std::string_view text) {
  Write(Level::kWarning, text);
}
inline void Error(std::string_view text) {
  Write(Level::kError, text);
}

// Formats on the stack (lines up to 500 characters), so that a line written in battle does not
// reach the heap; a longer one is formatted again on it.
template <typename... Args>
void WriteFormatted(Level level, fmt::string_view format, const Args&... args) {
  auto arguments = fmt::make_format_args(args...);
  char line[500];
  auto written = fmt::vformat_to_n(line, sizeof line, format, arguments);
  if (written.size <= sizeof line) {
    Write(level, std::string_view(line, written.size));
  } else {
    Write(level, fmt::vformat(format, arguments));
  }
}

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  WriteFormatted(Level::kDebug, fmt::string_view(format), args...);
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  WriteFormatted(Level::kInfo, fmt::string_view(format), args...);
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  WriteFormatted(Level::kWarning, fmt::string_view(format), args...);
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  WriteFormatted(Level::kError, fmt::string_view(format), args...);
}

// Silences the console output (tests and benchmarks keep their output readable); captures and
// the run still see every line.
void SetConsoleEnabled(bool enabled);
// Shows the debug lines on the console too. Captures see them either way.
void SetVerbose(bool verbose);

struct Line {
  Level level;
  std::string text;
};

// Records every line written while it lives, by any thread or runtime of the process. Tests read
// it to check what the game logged.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<Line> Lines() const;
  // True when some line of that level contains `fragment`.
  bool Contains(std::string_view fragment) const;
  bool Contains(Level level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

  struct Sink;

 private:
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine::log
