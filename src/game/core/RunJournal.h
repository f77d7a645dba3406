#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/RuntimeSystem.h"

namespace engine {
class Runtime;
}

namespace gatehold {

// The run's timeline for the run report: what happened and when, in game-clock seconds since
// the battle scene opened. The program adds it when a report is asked for; the game writes to
// it through Note(), which does nothing when there is none.
class RunJournal : public engine::RuntimeSystem {
 public:
  explicit RunJournal(engine::Runtime& runtime) : runtime_(runtime) {}

  // Each recorded event also goes to the log as one line, for whoever reads the log live (the
  // browser test reads the console).
  bool log_events = false;

  // Adds {"t": ..., "event": event, ...fields} to the timeline.
  void Record(std::string_view event, nlohmann::json fields = nlohmann::json::object());
  // The last values of the run and of the results screen, kept for the report.
  nlohmann::json& run() { return run_; }
  nlohmann::json& results() { return results_; }
  const nlohmann::json& run_values() const { return run_; }
  const nlohmann::json& results_values() const { return results_; }
  const nlohmann::json& timeline() const { return timeline_; }

  static void Note(engine::Runtime& runtime, std::string_view event,
                   nlohmann::json fields = nlohmann::json::object());

  void SceneUnloaded() override;

 private:
  engine::Runtime& runtime_;
  double scene_start_ = 0.0;
  nlohmann::json timeline_ = nlohmann::json::array();
  nlohmann::json run_ = nlohmann::json::object();
  nlohmann::json results_ = nlohmann::json::object();
};

}  // namespace gatehold
