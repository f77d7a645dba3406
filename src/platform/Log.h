#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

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

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kDebug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kInfo, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kWarning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kError, fmt::format(format, std::forward<Args>(args)...));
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
