/*
 * Makes a pool's members from its template and launches them one at a time. LaunchMember takes a
 * member from claw_enemy_list, places it, starts it through the virtual BecomeNormal and only then
 * detaches it if asked. Derived pools change how a member starts by overriding BecomeNormal.
 */
#include "game/waves/EnemyPool.h"

#include "game/enemies/ParkingPosition.h"
#include "platform/Log.h"

namespace gatehold {

void EnemyPool::OnCreated() {
  if (!claw_enemy) {
    engine::log::Warning("Enemy pool '{}' has no member template: it launches nothing",
                         object().name());
    return;
  }
  claw_enemy_list.Setup(runtime(), {.member = claw_enemy,
                                    .name = object().name() + "_member",
                                    .numbered = false,
                                    .parent = engine::HandleOf(object()),
                                    .made_at = kParkingPosition,
                                    .growth = kGrowth,
                                    .prepare = {}});
  claw_enemy_list.Make(claw_enemy_count);
}

void EnemyPool::AddEnemies() {
  claw_enemy_list.Make(kGrowth);
}

engine::SceneObject* EnemyPool::LaunchEnemy(engine::Vec2 Caller) {
  return LaunchMember(Caller, false);
}

engine::SceneObject* EnemyPool::LaunchMember(engine::Vec2 Caller, bool detach) {
  engine::SceneObject* member = claw_enemy_list.Take();
  if (!member) return nullptr;
  // Placed first: Become_Normal measures the walk from here.
  member->set_position(Caller);
  if (!BecomeNormal(*member)) {
    engine::log::Error("Member '{}' of pool '{}' has no Become_Normal: not launched",
                       member->name(), object().name());
    // Inactive again, the member is free for a later launch instead of standing idle on the field.
    member->SetActive(false);
    return nullptr;
  }
  // Left until the start has succeeded, so a member that failed to start remains a child of the
  // pool.
  if (detach) member->SetParent(nullptr);
  return member;
}

bool EnemyPool::BecomeNormal(engine::SceneObject& member) {
  return member.CallOperation("Become_Normal");
}

}  // namespace gatehold
