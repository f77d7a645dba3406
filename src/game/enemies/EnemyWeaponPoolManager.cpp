#include "game/enemies/EnemyWeaponPoolManager.h"

#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/Enemy_Weapon.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"

namespace gatehold {

void EnemyWeaponPoolManager::OnCreated() {
  engine::SceneObject* holder = runtime().FindWithTag("Finish");
  enemy_weapon_handler = engine::HandleOf(holder);
  weapon_handler = holder;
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
  MakeWeapons(weapon_count);
}

void EnemyWeaponPoolManager::AddWeapons() {
  if (weapon) MakeWeapons(kGrowth);
}

void EnemyWeaponPoolManager::MakeWeapons(int count) {
  std::string name = object().name() + "_weapon";
  // The holder may have gone with its scene while this pool lives on.
  engine::SceneObject* parent = enemy_weapon_handler ? weapon_handler : nullptr;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& made = runtime().Instantiate(weapon, name, parent);
    made.SetActive(false);
    weapon_list.push_back(engine::HandleOf(made));
  }
}

engine::SceneObject* EnemyWeaponPoolManager::LaunchWeapon(const engine::SceneObject& Caller,
                                                          const engine::SceneObject& ShootPos,
                                                          engine::Vec2 target, int dmg) {
  engine::SceneObject* free = nullptr;
  for (const auto& projectile : weapon_list)
    if (projectile && !projectile->active()) {
      free = projectile.get();
      break;
    }
  if (!free) {
    size_t first_new = weapon_list.size();
    AddWeapons();
    if (first_new < weapon_list.size()) free = weapon_list[first_new].get();
  }
  if (!free) return nullptr;
  free->SetActive(true);
  free->set_position(ShootPos.position());
  auto* projectile = free->GetComponent<Enemy_Weapon>();
  if (!projectile) {
    engine::log::Error("Projectile '{}' has no Enemy_Weapon: not thrown", free->name());
    free->SetActive(false);
    return nullptr;
  }
  if (const auto* thrower = Caller.GetComponent<Enemy>()) projectile->set_thrower(thrower->kind());
  projectile->TurnOn(target, dmg);
  return free;
}

}  // namespace gatehold
