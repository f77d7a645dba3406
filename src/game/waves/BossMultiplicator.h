#pragma once

#include "platform/Component.h"
#include "platform/RuntimeContext.h"

namespace gatehold {

// Holds the ordinal of the boss that comes next or is on the field, counted from 1; bosses
// scale their health, damage and rewards by it.
class BossMultiplicator : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    int Multiplicator = 0;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  void OnFirstFrame() override { Of(runtime()).Multiplicator = 0; }
};

}  // namespace gatehold
