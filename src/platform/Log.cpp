/*
 * Sends each line through one process-wide logger to two sinks: the console, filtered by level,
 * and a distributing sink that feeds whichever captures are attached at that moment. The console's
 * level is derived from two remembered switches, enabled and verbose, under their own mutex. A
 * capture stores lines in its sink, and its queries work on a copy, so writers are held up only
 * while that copy is made.
 */
#include "platform/Log.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {

// The base class holds mutex_ while it calls sink_it_, so that method must not lock it again;
// Snapshot and Reset are called from outside and must.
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
    // The payload is only a view into the message, so the text is copied to outlive the call.
    lines.push_back({level, std::string(message.payload.begin(), message.payload.end())});
  }
  void flush_() override {}

 private:
  std::vector<Line> lines;
};

namespace {

// One log for the whole process, shared by every runtime in it, so it must be safe from any
// thread: the logger's own list of sinks never changes after it is made (spdlog does not guard
// it); captures come and go inside the distributing sink, which locks.
struct Sinks {
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
  std::shared_ptr<spdlog::sinks::dist_sink_mt> captures;
  std::shared_ptr<spdlog::logger> logger;
};

Sinks& Shared() {
  static Sinks sinks = [] {
    Sinks made;
    made.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    made.console->set_pattern("[%T.%e] [%^%l%$] %v");
    // Matches the initial ConsoleSettings, enabled and not verbose; change the two together.
    made.console->set_level(spdlog::level::info);
    made.captures = std::make_shared<spdlog::sinks::dist_sink_mt>();
    made.logger = std::make_shared<spdlog::logger>(
        "gatehold", spdlog::sinks_init_list{made.console, made.captures});
    // The logger passes everything; each sink keeps the levels it wants.
    made.logger->set_level(spdlog::level::debug);
    return made;
  }();
  return sinks;
}

spdlog::logger& Logger() {
  return *Shared().logger;
}

struct ConsoleSettings {
  std::mutex mutex;
  bool enabled = true;
  bool verbose = false;
};

ConsoleSettings& Console() {
  static ConsoleSettings settings;
  return settings;
}

// Called with the settings' mutex held.
void ApplyConsoleLevel(const ConsoleSettings& console) {
  // Disabled wins over verbose: with both set the level is off, and enabling the console later
  // brings debug lines back.
  Shared().console->set_level(!console.enabled  ? spdlog::level::off
                              : console.verbose ? spdlog::level::debug
                                                : spdlog::level::info);
}

}  // namespace

void Write(Level level, std::string_view text) {
  switch (level) {
    case Level::kDebug:
      // The text goes in as an argument, so braces inside it are printed and not read as
      // placeholders.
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
  ConsoleSettings& console = Console();
  // Held until the level is applied, so two threads cannot leave the console at a level that
  // contradicts the settings.
  std::lock_guard lock(console.mutex);
  console.enabled = enabled;
  ApplyConsoleLevel(console);
}

void SetVerbose(bool verbose) {
  ConsoleSettings& console = Console();
  std::lock_guard lock(console.mutex);
  console.verbose = verbose;
  ApplyConsoleLevel(console);
}

Capture::Capture() : sink_(std::make_shared<Sink>()) {
  // The distributing sink shares ownership, so the destructor has to detach it or it would go on
  // recording.
  Shared().captures->add_sink(sink_);
}

Capture::~Capture() {
  Shared().captures->remove_sink(sink_);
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

// Counts lines, not occurrences: "a a" counts once for "a". An empty fragment matches every line.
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
