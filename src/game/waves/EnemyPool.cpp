#include "game/waves/EnemyPool.h"

#include <string>

#include "game/enemies/ParkingPosition.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"

namespace gatehold {

void EnemyPool::OnCreated() {
  if (!claw_enemy) {
    engine::log::Warning("Enemy pool '{}' has no member template: it launches nothing",
                         object().name());
    return;
  }
  MakeMembers(claw_enemy_count);
}

void EnemyPool::AddEnemies() {
  if (claw_enemy) MakeMembers(kGrowth);
}

void EnemyPool::MakeMembers(int count) {
  std::string name = object().name() + "_member";
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& member =
        runtime().Instantiate(claw_enemy, name, &object(), kParkingPosition);
    member.SetActive(false);
    claw_enemy_list.push_back(engine::HandleOf(member));
  }
}

engine::SceneObject* EnemyPool::FirstFree() const {
  for (const auto& member : claw_enemy_list)
    if (member && !member->active()) return member.get();
  return nullptr;
}

engine::SceneObject* EnemyPool::LaunchEnemy(engine::Vec2 Caller) {
  return LaunchMember(Caller, false);
}

engine::SceneObject* EnemyPool::LaunchMember(engine::Vec2 Caller, bool detach) {
  engine::SceneObject* member = FirstFree();
  if (!member) {
    size_t first_new = claw_enemy_list.size();
    AddEnemies();
    if (first_new < claw_enemy_list.size()) member = claw_enemy_list[first_new].get();
  }
  if (!member) return nullptr;
  member->SetActive(true);
  // Placed first: Become_Normal measures the walk from here.
  member->set_position(Caller);
  if (!BecomeNormal(*member)) {
    engine::log::Error("Member '{}' of pool '{}' has no Become_Normal: not launched",
                       member->name(), object().name());
    member->SetActive(false);
    return nullptr;
  }
  if (detach) member->SetParent(nullptr);
  return member;
}

bool EnemyPool::BecomeNormal(engine::SceneObject& member) {
  return member.CallOperation("Become_Normal");
}

}  // namespace gatehold
