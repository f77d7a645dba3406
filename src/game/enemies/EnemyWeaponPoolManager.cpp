/*
 * Keeps a pool of projectiles and throws them on request. OnCreated looks up their parent object,
 * sets the pool up and makes the first weapon_count; LaunchWeapon takes one, moves it to the
 * shooting position and starts it through its Enemy_Weapon. A missing parent only logs a warning,
 * while a missing template ends the setup before the pool has any member.
 */
#include "game/enemies/EnemyWeaponPoolManager.h"

#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/Enemy_Weapon.h"
#include "platform/Log.h"

namespace gatehold {

void EnemyWeaponPoolManager::OnCreated() {
  engine::SceneObject* holder = runtime().FindWithTag("Finish");
  enemy_weapon_handler = engine::HandleOf(holder);
  if (!holder)
    engine::log::Warning(
        "Projectile pool '{}' finds no object tagged \"Finish\": its projectiles "
        "stand on their own",
        object().name());
  if (!weapon) {
    engine::log::Warning("Projectile pool '{}' has no projectile template: it throws nothing",
                         object().name());
    return;
  }
  // The holder may go with its scene while this pool lives on: later ones stand on their own.
  weapon_list.Setup(runtime(), {.member = weapon,
                                .name = object().name() + "_weapon",
                                .numbered = false,
                                .parent = enemy_weapon_handler,
                                .made_at = {},
                                .growth = kGrowth,
                                .prepare = {}});
  weapon_list.Make(weapon_count);
}

void EnemyWeaponPoolManager::AddWeapons() {
  weapon_list.Make(kGrowth);
}

// Returns the projectile in flight, or nullptr when nothing was thrown, either because the pool
// gave none or because the one taken has no Enemy_Weapon.
engine::SceneObject* EnemyWeaponPoolManager::LaunchWeapon(const engine::SceneObject& Caller,
                                                          const engine::SceneObject& ShootPos,
                                                          engine::Vec2 target, int dmg) {
  engine::SceneObject* free = weapon_list.Take();
  if (!free) return nullptr;
  free->set_position(ShootPos.position());
  auto* projectile = free->GetComponent<Enemy_Weapon>();
  if (!projectile) {
    engine::log::Error("Projectile '{}' has no Enemy_Weapon: not thrown", free->name());
    // Switched off again, so that it does not stay standing at ShootPos unthrown.
    free->SetActive(false);
    return nullptr;
  }
  // Only a caller with an Enemy component names its kind; a BigBoss is a Foe but no Enemy, so it
  // would set none.
  if (const auto* thrower = Caller.GetComponent<Enemy>()) projectile->set_thrower(thrower->kind());
  projectile->TurnOn(target, dmg);
  return free;
}

}  // namespace gatehold
