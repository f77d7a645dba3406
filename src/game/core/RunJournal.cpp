/*
 * Collects timestamped events, measured from a start time that moves at each scene unload while
 * earlier entries stay.
 */
#include "game/core/RunJournal.h"

#include <cmath>

#include "platform/Runtime.h"

namespace gatehold {

void RunJournal::Record(std::string_view event, std::initializer_list<JournalField> fields) {
  double t = runtime_.clock().time() - scene_start_;
  // Rounds to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35. The entry is stored
  // before the listener sees it.
  timeline_.push_back({std::round(t * 100.0) / 100.0, std::string(event), fields});
  if (on_record) on_record(timeline_.back());
}

void RunJournal::Note(engine::Runtime& runtime, std::string_view event,
                      std::initializer_list<JournalField> fields) {
  if (RunJournal* journal = runtime.FindSystem<RunJournal>()) journal->Record(event, fields);
}

void RunJournal::SceneUnloaded() {
  scene_start_ = runtime_.clock().time();
}

}  // namespace gatehold
