#include "platform/Log.h"

#include <algorithm>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {

struct Capture::Sink final : spdlog::sinks::base_sink<std::mutex> {
  std::vector<Line> Snapshot() {
    std::lock_guard lock(mutex_);
    return lines;
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    lines.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    Level level = message.level >= spdlog::level::err    ? Level::kError
                  : message.level == spdlog::level::warn ? Level::kWarning
                  : message.level == spdlog::level::info ? Level::kInfo
                                                         : Level::kDebug;
    lines.push_back({level, std::string(message.payload.begin(), message.payload.end())});
  }
  void flush_() override {}

 private:
  std::vector<Line> lines;
};

namespace {

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern("[%T.%e] [%^%l%$] %v");
    console->set_level(spdlog::level::info);
    auto made = std::make_shared<spdlog::logger>("gatehold", console);
    // The logger passes everything; each sink keeps the levels it wants.
    made->set_level(spdlog::level::debug);
    return made;
  }();
  return *logger;
}

struct ConsoleSettings {
  bool enabled = true;
  bool verbose = false;
};

ConsoleSettings& Console() {
  static ConsoleSettings settings;
  return settings;
}

void ApplyConsoleLevel() {
  auto& sinks = Logger().sinks();
  if (sinks.empty()) return;
  const ConsoleSettings& console = Console();
  sinks.front()->set_level(!console.enabled  ? spdlog::level::off
                           : console.verbose ? spdlog::level::debug
                                             : spdlog::level::info);
}

}  // namespace

void Write(Level level, std::string_view text) {
  switch (level) {
    case Level::kDebug:
      Logger().debug("{}", text);
      break;
    case Level::kInfo:
      Logger().info("{}", text);
      break;
    case Level::kWarning:
      Logger().warn("{}", text);
      break;
    case Level::kError:
      Logger().error("{}", text);
      break;
  }
}

void SetConsoleEnabled(bool enabled) {
  Console().enabled = enabled;
  ApplyConsoleLevel();
}

void SetVerbose(bool verbose) {
  Console().verbose = verbose;
  ApplyConsoleLevel();
}

Capture::Capture() : sink_(std::make_shared<Sink>()) {
  Logger().sinks().push_back(sink_);
}

Capture::~Capture() {
  auto& sinks = Logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<Line> Capture::Lines() const {
  return sink_->Snapshot();
}

bool Capture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

bool Capture::Contains(Level level, std::string_view fragment) const {
  for (const Line& line : Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int Capture::Count(std::string_view fragment) const {
  int count = 0;
  for (const Line& line : Lines())
    if (line.text.find(fragment) != std::string::npos) ++count;
  return count;
}

void Capture::Clear() {
  sink_->Reset();
}

}  // namespace engine::log
