/*
 * Turns both attack operations, DoDmg and DooDmg, into a launch from the projectile pool.
 */
#include "game/enemies/RangeEnemy.h"

#include "game/enemies/EnemyWeaponPoolManager.h"
#include "platform/Log.h"

namespace gatehold {

RangeEnemy::RangeEnemy(const EnemyKind& kind) : Enemy(kind) {
  RegisterOperation("DooDmg", [this] { DooDmg(); });
}

void RangeEnemy::DoDmg() {
  LaunchWeapon();
}

void RangeEnemy::DooDmg() {
  LaunchWeapon();
}

void RangeEnemy::LaunchWeapon() {
  if (!weapon_system) {
    engine::log::Error("'{}' has no projectile pool: its shot is lost", object().name());
    return;
  }
  // The damage goes along with the shot, and without a muzzle point it starts from the enemy
  // itself.
  weapon_system->LaunchWeapon(object(), shoot_pos ? *shoot_pos : object(), target_to_shoot, dmg);
}

}  // namespace gatehold
