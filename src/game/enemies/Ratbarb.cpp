#include "game/enemies/Ratbarb.h"

#include "game/core/Data.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/EnemySpawner.h"
#include "platform/Contact.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"

namespace gatehold {

Ratbarb::Ratbarb() {
  RegisterOperation("DetailHit", [this] { DetailHit(); });
}

void Ratbarb::Become_Normal() {
  AssignValues();
  dead = false;
  current_healt = max_health;
  StartWalk();
}

void Ratbarb::TakeDmg(int dm) {
  current_healt -= RollAndShow(dm);
  if (current_healt > 0 || dead) return;
  StopTask("Attack_cor");
  StopMoving();
  PlayDeathMusic();
  if (Data* data = Data::Of(runtime()).instance.get()) data->boss_slayed += 1;
  dead = true;
  if (myAnim) myAnim->SetTrigger("Death");
  PayReward();
  RecordDown();
}

void Ratbarb::Inactive() {
  Park();
  // It counts itself; its report does not count again.
  BossMultiplicator::Of(runtime()).Multiplicator += 1;
  if (enemy_spawn) enemy_spawn->AfterBossLaunch(false);
}

void Ratbarb::ArmorHit() {
  TakeDmg(kArmorDamage);
  PlayClip(Armor_Sound);
}

void Ratbarb::DetailHit() {
  TakeDmg(dmg_taken);
}

void Ratbarb::OnContact(const engine::Contact& contact) {
  if (contact.other_tag != "Weapon") return;
  // A projectile that a weak part took in this same step is spent: the weak parts' colliders
  // are objects of their own, outside this hook, so a hit there never counts on the armour too.
  if (contact.other && !contact.other->active()) return;
  ArmorHit();
  if (contact.other) contact.other->SetActive(false);
}

}  // namespace gatehold
