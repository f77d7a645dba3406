#pragma once

#include <string_view>

#include "game/enemies/BigBoss.h"

namespace gatehold {

// The witch boss's companion, a boss of its own that walks to the castle and strikes it. Its
// end, not the witch's, brings the waves back.
class Beast : public BigBoss {
 public:
  static BossValues ValuesFor(int M) {
    return {250 * M - 500, 135 * M - 270, 550 * M - 1100, 90 * M - 180, 1.7f, -1.0f, 1.5f};
  }

  BossValues ValuesAt(int M) const override { return ValuesFor(M); }
  std::string_view kind() const override { return "Beast"; }

 protected:
  // The reward goes straight into the run's counters.
  void PayReward() override;
};

}  // namespace gatehold
