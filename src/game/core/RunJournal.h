#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/RuntimeSystem.h"

namespace engine {
class Runtime;
}

namespace gatehold {

// One value of a journal entry: a number, a flag, a text or a list of integers.
class JournalValue {
 public:
  using Storage = std::variant<int64_t, double, bool, std::string, std::vector<int32_t>>;

  JournalValue(int value) : value_(int64_t{value}) {}
  JournalValue(int64_t value) : value_(value) {}
  JournalValue(double value) : value_(value) {}
  JournalValue(float value) : value_(static_cast<double>(value)) {}
  JournalValue(bool value) : value_(value) {}
  JournalValue(const char* value) : value_(std::string(value)) {}
  JournalValue(std::string_view value) : value_(std::string(value)) {}
  JournalValue(std::string value) : value_(std::move(value)) {}
  JournalValue(std::vector<int32_t> value) : value_(std::move(value)) {}

  const Storage& storage() const { return value_; }

 private:
  Storage value_;
};

struct JournalField {
  std::string key;
  JournalValue value;
};
using JournalFields = std::vector<JournalField>;

// What happened at one moment of the run.
struct JournalEntry {
  double t = 0.0;  // game-clock seconds since the battle scene opened, to hundredths
  std::string event;
  JournalFields fields;
};

// The run's timeline for the run report: what happened and when, in game-clock seconds since
// the battle scene opened. The program adds it when a report is asked for; the game writes to
// it through Note(), which does nothing when there is none. The program turns it into the
// report's format; the game only ever sees these plain values.
class RunJournal : public engine::RuntimeSystem {
 public:
  explicit RunJournal(engine::Runtime& runtime) : runtime_(runtime) {}

  void Record(std::string_view event, std::initializer_list<JournalField> fields = {});
  // Called with each entry as it is recorded, for whoever follows the run live (the program's
  // --log-events).
  std::function<void(const JournalEntry&)> on_record;
  // The last values of the run and of the results screen, kept for the report.
  void SetRunValues(std::initializer_list<JournalField> fields) { run_ = fields; }
  void SetResultsValues(std::initializer_list<JournalField> fields) { results_ = fields; }
  const JournalFields& run_values() const { return run_; }
  const JournalFields& results_values() const { return results_; }
  const std::vector<JournalEntry>& timeline() const { return timeline_; }

  static void Note(engine::Runtime& runtime, std::string_view event,
                   std::initializer_list<JournalField> fields = {});

  void SceneUnloaded() override;

 private:
  engine::Runtime& runtime_;
  double scene_start_ = 0.0;
  std::vector<JournalEntry> timeline_;
  JournalFields run_;
  JournalFields results_;
};

}  // namespace gatehold
