#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ObjectTemplate.h"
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

  const std::vector<engine::Handle<engine::SceneObject>>& weapons() const { return weapon_list; }

 private:
  void MakeWeapons(int count);

  std::vector<engine::Handle<engine::SceneObject>> weapon_list;
  engine::SceneObject* weapon_handler = nullptr;  // enemy_weapon_handler's transform
  int weapon_count = 3;
};

}  // namespace gatehold
