#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ObjectPool.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"

namespace gatehold {

// One pool of one kind of enemy projectile. Its projectiles are children of the scene object
// tagged "Finish"; a launch takes the first inactive one, and a pool whose projectiles are all
// in flight or landing grows by three, so it never refuses a launch.
class EnemyWeaponPoolManager : public engine::Component {
 public:
  static constexpr int kGrowth = 3;

  engine::ObjectTemplate weapon;                             // setting: one projectile
  engine::Handle<engine::SceneObject> enemy_weapon_handler;  // the object tagged "Finish"

  void OnCreated() override;
  // Launches exactly one projectile from where `ShootPos` stands to `target`, doing `dmg` on
  // arrival; `Caller` is the thrower, named in the run report. Returns the projectile.
  engine::SceneObject* LaunchWeapon(const engine::SceneObject& Caller,
                                    const engine::SceneObject& ShootPos, engine::Vec2 target,
                                    int dmg);
  void AddWeapons();

  const engine::ObjectPool& weapons() const { return weapon_list; }

 private:
  engine::ObjectPool weapon_list;  // under enemy_weapon_handler while it lasts
  int weapon_count = 3;
};

}  // namespace gatehold
