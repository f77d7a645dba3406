/*
 * Describes the coming throw by the first pool member that carries a Weapon, which stands for the
 * whole pool.
 */
#include "game/combat/HeroThrow.h"

#include "game/combat/Shoot.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponPoolManager.h"
#include "platform/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace gatehold {

std::optional<ThrowSetup> HeroThrowSetup(engine::Runtime& runtime, const Shoot& shooter) {
  if (!shooter.weapon_system || !shooter.weaponPosition) return std::nullopt;
  const Weapon* weapon = nullptr;
  for (const auto& member : shooter.weapon_system->weapon_list)
    if (member && (weapon = member->GetComponent<Weapon>())) break;
  // The loop leaves `weapon` null when no member has one; a weapon without a body gives no setup
  // either.
  if (!weapon || !weapon->me) return std::nullopt;

  ThrowSetup setup;
  // Every entry gets the same power, so the lookup gives this value whichever entry is used.
  setup.power_table.fill(weapon->power);
  setup.body = {weapon->me->mass(), weapon->me->gravity_scale(), weapon->me->linear_drag()};
  setup.start = shooter.weaponPosition->position();
  if (auto* world = runtime.FindSystem<engine::PhysicsWorld>()) setup.gravity = world->gravity();
  return setup;
}

}  // namespace gatehold
