#pragma once

#include <string_view>

#include "game/enemies/BigBoss.h"

namespace gatehold {

// The plain boss: it walks up to the castle and strikes it. Second in the rotation.
class Trol : public BigBoss {
 public:
  static BossValues ValuesFor(int M) {
    return {250 * M - 250, 150 * M - 150, 500 * M - 500, 55 * M - 55, 1.0f, -1.5f, 1.3f};
  }

  BossValues ValuesAt(int M) const override { return ValuesFor(M); }
  std::string_view kind() const override { return "Trol"; }
};

}  // namespace gatehold
