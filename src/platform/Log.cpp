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
                                                         : Level::kInfo;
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
    auto made = std::make_shared<spdlog::logger>("gatehold", console);
    made->set_level(spdlog::level::info);
    return made;
  }();
  return *logger;
}

}  // namespace

void Write(Level level, std::string_view text) {
  switch (level) {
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
  auto& sinks = Logger().sinks();
  if (!sinks.empty()) sinks.front()->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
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
