#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// The pool of the witch boss: one member, launched again once it has deactivated itself. The
// boss enters at the pool's own position.
class Witch_BOSS_Pool_Manager : public EnemyPool {
 public:
  static constexpr int kMembers = 1;

  Witch_BOSS_Pool_Manager() : EnemyPool(kMembers) {}
};

}  // namespace gatehold
