#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// The pool of the rat barbarian boss: one member, launched again once it has deactivated itself.
class Boss_Pool_Manager : public EnemyPool {
 public:
  static constexpr int kMembers = 1;

  Boss_Pool_Manager() : EnemyPool(kMembers) {}
};

}  // namespace gatehold
