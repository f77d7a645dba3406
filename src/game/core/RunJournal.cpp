#include "game/core/RunJournal.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

void RunJournal::Record(std::string_view event, nlohmann::json fields) {
  double t = runtime_.clock().time() - scene_start_;
  nlohmann::json entry = {{"t", std::round(t * 100.0) / 100.0}, {"event", event}};
  entry.update(fields);
  if (log_events) engine::log::Info("Run event {}", entry.dump());
  timeline_.push_back(std::move(entry));
}

void RunJournal::Note(engine::Runtime& runtime, std::string_view event, nlohmann::json fields) {
  if (RunJournal* journal = runtime.FindSystem<RunJournal>())
    journal->Record(event, std::move(fields));
}

void RunJournal::SceneUnloaded() {
  scene_start_ = runtime_.clock().time();
}

}  // namespace gatehold
