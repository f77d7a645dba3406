#pragma once

#include "game/enemies/Enemy.h"
#include "platform/Vec2.h"

namespace gatehold {

class EnemyWeaponPoolManager;

// An enemy that stops at a distance and throws at the castle instead of striking it: its blow
// launches one projectile from its muzzle point `shoot_pos` to `target_to_shoot`, and the
// projectile does the damage when it lands. Everything else is as for every enemy.
class RangeEnemy : public Enemy {
 public:
  engine::Handle<EnemyWeaponPoolManager> weapon_system;  // the pool it throws from
  engine::Handle<engine::SceneObject> shoot_pos;         // a child point: the muzzle
  engine::Vec2 target_to_shoot;                          // world point where its shots land

  explicit RangeEnemy(const EnemyKind& kind);

  // One shot: ranged enemies play no blow sound; their projectiles sound as they land.
  void DoDmg() override;
  void LaunchWeapon();
  // The attack animation's other shot; one launch, as DoDmg (the shadow also steals life).
  virtual void DooDmg();
};

}  // namespace gatehold
