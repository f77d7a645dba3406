#pragma once

#include "platform/Component.h"
#include "platform/LaunchReset.h"

namespace gatehold {

// Holds the ordinal of the boss that comes next or is on the field, counted from 1; bosses
// scale their health, damage and rewards by it.
class BossMultiplicator : public engine::Component {
 public:
  static inline int Multiplicator = 0;

  void OnFirstFrame() override { Multiplicator = 0; }

 private:
  static inline engine::LaunchReset reset_{[] { Multiplicator = 0; }};
};

}  // namespace gatehold
