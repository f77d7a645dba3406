#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// The pool of the troll boss, one member to begin with. A launch with `beast` true detaches the
// member from the pool's object so that it no longer moves or hides with the pool; it stays in
// the list and is reused like the others. The wave spawner launches with `beast` false.
class Trol_Pool_Manager : public EnemyPool {
 public:
  static constexpr int kMembers = 1;

  Trol_Pool_Manager() : EnemyPool(kMembers) {}

  using EnemyPool::LaunchEnemy;
  engine::SceneObject* LaunchEnemy(engine::Vec2 Caller, bool beast);
};

}  // namespace gatehold
