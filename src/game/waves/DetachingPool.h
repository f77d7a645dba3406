#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// A pool whose launch may take the member out of the pool's object (`beast` true), so that it no
// longer moves or hides with the pool; it stays in the list and is reused like the others.
class DetachingPool : public EnemyPool {
 public:
  using EnemyPool::LaunchEnemy;
  engine::SceneObject* LaunchEnemy(engine::Vec2 Caller, bool beast) {
    return LaunchMember(Caller, beast);
  }

 protected:
  using EnemyPool::EnemyPool;
};

}  // namespace gatehold
