#pragma once

namespace engine {
class PreferenceStore;
}

namespace gatehold {
class RunJournal;
}

namespace gatehold::app {

// One log line with what the player has earned (balance, best score, tutorial seen), so that a
// reader of the log can tell that the record came back after a restart or a reload.
void LogPlayerRecord(engine::PreferenceStore& record);

// From now on each entry of the journal also goes to the log as it is recorded, as one line
// "Run event {json}" in the run report's format.
void LogEachEvent(RunJournal& journal);

}  // namespace gatehold::app
