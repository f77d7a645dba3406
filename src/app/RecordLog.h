#pragma once

namespace engine {
class PreferenceStore;
}

namespace gatehold::app {

// One log line with what the player has earned (balance, best score, tutorial seen), so that a
// reader of the log can tell that the record came back after a restart or a reload.
void LogPlayerRecord(engine::PreferenceStore& record);

}  // namespace gatehold::app
