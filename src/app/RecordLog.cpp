/*
 * Puts the player record into the log once per call, and the journal's events as they come,
 * through a callback left on the journal.
 */
#include "app/RecordLog.h"

#include "app/JournalJson.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace gatehold::app {

void LogPlayerRecord(engine::PreferenceStore& record) {
  engine::log::Info("Player record: {} {}, {} {}, {} \"{}\"", keys::kDiamonds,
                    record.GetInt(keys::kDiamonds), keys::kMaxPoints,
                    record.GetInt(keys::kMaxPoints), keys::kTutorial,
                    record.GetString(keys::kTutorial));
}

void LogEachEvent(RunJournal& journal) {
  // Replaces a callback set earlier; it captures nothing, so it holds no reference to this call.
  journal.on_record = [](const JournalEntry& entry) {
    engine::log::Info("Run event {}", ToJson(entry).dump());
  };
}

}  // namespace gatehold::app
