#include "app/RecordLog.h"

#include "game/core/PlayerRecord.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace gatehold::app {

void LogPlayerRecord(engine::PreferenceStore& record) {
  engine::log::Info("Player record: {} {}, {} {}, {} \"{}\"", keys::kDiamonds,
                    record.GetInt(keys::kDiamonds), keys::kMaxPoints,
                    record.GetInt(keys::kMaxPoints), keys::kTutorial,
                    record.GetString(keys::kTutorial));
}

}  // namespace gatehold::app
