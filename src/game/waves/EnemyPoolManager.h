#pragma once

#include "game/waves/EnemyPool.h"

namespace gatehold {

// The pool of one kind of common enemy (five members to begin with); the wave spawner launches
// from it, and so do bosses that call up minions.
class EnemyPoolManager : public EnemyPool {
 public:
  static constexpr int kMembers = 5;

  EnemyPoolManager() : EnemyPool(kMembers) {}

 protected:
  bool BecomeNormal(engine::SceneObject& member) override;
};

}  // namespace gatehold
