#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ObjectPool.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"

namespace gatehold {

// What every enemy pool shares: members made from one template when the pool is created, as
// inactive children of the pool's object; a launch takes the first inactive member, places it
// and sends it on its way; a pool whose members are all in use grows by three. Members are never
// removed or reordered; one goes back to the pool by deactivating itself.
class EnemyPool : public engine::Component {
 public:
  static constexpr int kGrowth = 3;

  engine::ObjectTemplate claw_enemy;   // setting: one member
  int claw_enemy_count;                // members made at creation
  engine::ObjectPool claw_enemy_list;  // the members, in the order of making

  void OnCreated() override;
  void AddEnemies();
  // Launches exactly one member at `Caller` (a world position) and returns it; nullptr when the
  // pool has no member it can launch.
  engine::SceneObject* LaunchEnemy(engine::Vec2 Caller);

 protected:
  explicit EnemyPool(int member_count) : claw_enemy_count(member_count) {}

  // `detach` takes the launched member out of the pool's object, so that it no longer moves or
  // hides with the pool.
  engine::SceneObject* LaunchMember(engine::Vec2 Caller, bool detach);
  // Sends a placed member on its way: its Become_Normal. False when it has none.
  virtual bool BecomeNormal(engine::SceneObject& member);
};

}  // namespace gatehold
