#pragma once

#include "platform/Component.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace gatehold {

// Holds the ordinal of the boss that comes next or is on the field, counted from 1; bosses
// scale their health, damage and rewards by it.
class BossMultiplicator : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    int Multiplicator = 0;
  };
  static ClassValues& Of(engine::Runtime& runtime);

  void OnFirstFrame() override;
};

}  // namespace gatehold
