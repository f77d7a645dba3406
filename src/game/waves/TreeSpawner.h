#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// The pool of the tree boss: one member, launched again once it has deactivated itself. The
// boss enters at the pool's own position.
class TreeSpawner : public EnemyPool {
 public:
  static constexpr int kMembers = 1;

  TreeSpawner() : EnemyPool(kMembers) {}
};

}  // namespace gatehold
