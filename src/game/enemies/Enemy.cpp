/*
 * Takes an ordinary enemy through launch, damage and death. TakeDmg subtracts what RollAndShow
 * returns and hands over to Die at zero or below, which starts the fall, adds the rewards to Data
 * and notes the kill in the journal.
 */
#include "game/enemies/Enemy.h"

#include <string>

#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "platform/Runtime.h"
#include "platform/StateHash.h"
#include "platform/physics/Collider.h"

namespace gatehold {

void Enemy::HashState(engine::StateHasher& hasher) const {
  hasher.Add(current_healt);
}

Enemy::Enemy(const EnemyKind& kind)
    : Foe({.attack_loop = false, .hits = false, .silent_blow = true}), kind_(kind) {
  RegisterOperation("Become_Normal", [this] { Become_Normal(); });
}

Enemy::~Enemy() = default;

void Enemy::OnCreated() {
  FindSceneParts();
  // The object's own collider is the fallback when FindSceneParts has left `me` unset.
  if (!me) me = engine::HandleOf(object().GetComponent<engine::Collider>());
}

void Enemy::Become_Normal() {
  if (me) me->set_solid(true);
  // Unlike a BigBoss, an enemy does not call AssignValues here, so max_health must already hold
  // its value.
  current_healt = max_health;
  StartWalk();
}

void Enemy::TakeDmg(int dm) {
  current_healt -= RollAndShow(dm);
  if (current_healt > 0) return;
  Die();
}

void Enemy::RecordKill() {
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("kill", {{"kind", std::string(kind())}, {"crit", crit}});
}

void Enemy::Die() {
  Fall();
  // Without a Data the rewards are skipped, but the kill is still recorded below.
  if (Data* data = Data::Of(runtime()).instance.get()) {
    data->monsters_slayed += 1;
    data->diamonds_collected += price;
    data->ChangeDiaText();
    data->points_collected += points;
  }
  RecordKill();
}

void Enemy::Inactive() {
  Park();
}

}  // namespace gatehold
