/*
 * Fills a pool with projectiles at creation and serves each launch from it: take one, place it at
 * the launch point, then start its flight.
 */
#include "game/combat/WeaponPoolManager.h"

#include "game/combat/Weapon.h"
#include "platform/Log.h"

namespace gatehold {

void WeaponPoolManager::OnCreated() {
  if (!weapon) {
    engine::log::Error("WeaponPoolManager on '{}' has no projectile to make", object().name());
    return;
  }
  weapon_list.Setup(runtime(), {.member = weapon,
                                .name = "Weapon_",
                                .numbered = true,
                                .parent = engine::HandleOf(object()),
                                .made_at = {},
                                .growth = kGrowth,
                                .prepare = {}});
  // Asks for room for 3 + 2 × 3 = 9 projectiles before making the first three, which covers two
  // later growths.
  weapon_list.Reserve(static_cast<size_t>(weapon_count + 2 * kGrowth));
  weapon_list.Make(weapon_count);
}

void WeaponPoolManager::AddWeapons() {
  weapon_list.Make(kGrowth);
}

void WeaponPoolManager::LaunchWapon(const engine::SceneObject& /*Caller*/,
                                    const engine::SceneObject& ShootPos) {
  engine::SceneObject* chosen = weapon_list.Take();
  if (!chosen) return;
  // The position must be set before TurnOn, which pushes the projectile from wherever it stands.
  chosen->set_position(ShootPos.position());
  if (Weapon* projectile = chosen->GetComponent<Weapon>()) projectile->TurnOn();
}

}  // namespace gatehold
