#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// The pool of the witch boss's beast, one member to begin with. The witch launches it with
// `beast` true, which detaches the member from the pool's object so that it no longer moves or
// hides with the pool; it stays in the list and is reused like the others.
class BeastSpawner : public EnemyPool {
 public:
  static constexpr int kMembers = 1;

  BeastSpawner() : EnemyPool(kMembers) {}

  using EnemyPool::LaunchEnemy;
  engine::SceneObject* LaunchEnemy(engine::Vec2 Caller, bool beast);
};

}  // namespace gatehold
