#pragma once

#include <nlohmann/json.hpp>

#include "game/core/RunJournal.h"

namespace gatehold::app {

// The run journal in the run report's format: fields become keys of an object.
nlohmann::json ToJson(const JournalFields& fields);
// Each entry as {"t": ..., "event": ..., ...fields}.
nlohmann::json ToJson(const JournalEntry& entry);
nlohmann::json TimelineJson(const RunJournal& journal);

}  // namespace gatehold::app
