#pragma once

#include "platform/Component.h"
#include "platform/ObjectPool.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace gatehold {

// The hero's projectiles. It makes `weapon_count` of them when created, as inactive children of
// its own object; a launch takes the first inactive one (so one that has just come back is
// reused before any later one), and when every projectile is in flight it makes three more.
// The list never shrinks.
class WeaponPoolManager : public engine::Component {
 public:
  engine::ObjectPool weapon_list;
  engine::ObjectTemplate weapon;  // setting: the projectile, with a Weapon of the hero's class
  const int weapon_count = 3;

  static constexpr int kGrowth = 3;

  void OnCreated() override;

  // Launches exactly one projectile from the world position of `ShootPos`. `Caller` is the hero.
  void LaunchWapon(const engine::SceneObject& Caller, const engine::SceneObject& ShootPos);
  void AddWeapons();
};

}  // namespace gatehold
