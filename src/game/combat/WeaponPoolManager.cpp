#include "game/combat/WeaponPoolManager.h"

#include <string>

#include "game/combat/Weapon.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"

namespace gatehold {

void WeaponPoolManager::OnCreated() {
  if (!weapon) {
    engine::log::Error("WeaponPoolManager on '{}' has no projectile to make", object().name());
    return;
  }
  weapon_list.reserve(static_cast<size_t>(weapon_count + 2 * kGrowth));
  for (int i = 0; i < weapon_count; ++i) MakeWeapon();
}

void WeaponPoolManager::AddWeapons() {
  for (int i = 0; i < kGrowth; ++i) MakeWeapon();
}

engine::SceneObject* WeaponPoolManager::MakeWeapon() {
  if (!weapon) return nullptr;
  std::string name = "Weapon_" + std::to_string(weapon_list.size());
  engine::SceneObject& made = runtime().Instantiate(weapon, std::move(name), &object());
  made.SetActive(false);
  weapon_list.push_back(engine::HandleOf(made));
  return &made;
}

engine::SceneObject* WeaponPoolManager::FirstFree() const {
  for (const auto& entry : weapon_list) {
    engine::SceneObject* projectile = entry.get();
    if (projectile && !projectile->active_self()) return projectile;
  }
  return nullptr;
}

void WeaponPoolManager::LaunchWapon(const engine::SceneObject& /*Caller*/,
                                    const engine::SceneObject& ShootPos) {
  engine::SceneObject* chosen = FirstFree();
  if (!chosen) {
    size_t first_new = weapon_list.size();
    AddWeapons();
    if (first_new >= weapon_list.size()) return;
    chosen = weapon_list[first_new].get();
    if (!chosen) return;
  }
  chosen->SetActive(true);
  chosen->set_position(ShootPos.position());
  if (Weapon* projectile = chosen->GetComponent<Weapon>()) projectile->TurnOn();
}

}  // namespace gatehold
