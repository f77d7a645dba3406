#include "game/enemies/Enemy.h"
#include "game/core/Vibration.h"

#include <string>

#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/ParkingPosition.h"
#include "platform/Contact.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/StateHash.h"
#include "platform/Task.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

namespace gatehold {

void Enemy::HashState(engine::StateHasher& hasher) const {
  hasher.Add(current_healt);
}

Enemy::Enemy() : dmg_taken(Data::heroDmg) {
  // Animations and pools reach these by name.
  RegisterOperation("DoDmg", [this] { DoDmg(); });
  RegisterOperation("Inactive", [this] { Inactive(); });
  RegisterOperation("Prep", [this] { Prep(); });
  RegisterOperation("Become_Normal", [this] { Become_Normal(); });
}

Enemy::~Enemy() = default;

// --- Shared steps of the kinds' hooks ------------------------------------------------------------

void Enemy::FindSceneParts() {
  // Inactive objects count too: the generator may be brought to life later in the same build.
  engine::SceneObject* generator = runtime().FindIncludingInactive("Dmg_Text_Generator");
  text_poolmanager = engine::HandleOf(generator);
  text_poolman =
      engine::HandleOf(generator ? generator->GetComponent<Dmg_Text_PoolManager>() : nullptr);
  if (!text_poolman)
    engine::log::Warning("'{}' finds no \"Dmg_Text_Generator\": its hits show no numbers",
                         object().name());
  if (!myAnim) myAnim = engine::HandleOf(object().GetComponent<engine::Animator>());
  if (!me) me = engine::HandleOf(object().GetComponent<engine::Collider>());
  if (!me_music) me_music = engine::HandleOf(object().GetComponent<engine::AudioPlayer>());
}

void Enemy::UseHeroDamage() {
  dmg_taken = Data::heroDmg != 0 ? Data::heroDmg : kFallbackHeroDamage;
}

void Enemy::CopyHeroValues() {
  dmg_taken = Data::heroDmg;
  if (Data* data = Data::instance.get()) {
    crit_chance = data->crit_chance;
    crit_power = data->crit_power;
  }
}

void Enemy::ApplyStats(const EnemyStats& stats) {
  points = stats.points;
  price = stats.price;
  max_health = stats.max_health;
  speed = stats.speed;
  target = stats.target;
  dmg = stats.dmg;
  delay_between_attack = stats.delay_between_attack;
}

engine::TweenSystem* Enemy::tweens() {
  return walker_.tweens(object());
}

// --- Walk and attack -----------------------------------------------------------------------------

void Enemy::Become_Normal() {
  if (me) me->set_solid(true);
  current_healt = max_health;
  StartWalk();
}

float Enemy::time() const {
  return (object().position().x - target) / speed;
}

void Enemy::StartWalk() {
  walker_.WalkTo(object(), target, speed, [this] { PrepareToAttack(); });
}

void Enemy::StopMoving() {
  walker_.Stop(object());
}

void Enemy::PrepareToAttack() {
  StopMoving();
  // A second arrival (a walk of no length restarted by the first frame) must not double the loop.
  StopTask("Attack_cor");
  StartTask("Attack_cor", Attack_cor());
  if (myAnim) myAnim->SetTrigger("Prepare");
}

engine::Task Enemy::Attack_cor() {
  co_await engine::WaitSeconds{delay_between_attack};
  while (true) {
    if (myAnim) myAnim->SetTrigger("Attack");
    co_await engine::WaitSeconds{delay_between_attack};
  }
}

void Enemy::Prep() {
  if (myAnim) myAnim->SetTrigger("PrepareTo");
}

void Enemy::DoDmg() {
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("castle_hit", {{"kind", std::string(kind())}, {"amount", dmg}});
  if (Data* data = Data::instance.get()) data->CastleDmg(dmg);
  PlayAttackMusic();
}

void Enemy::PlayAttackMusic() {
  if (!SoundOn(runtime().preferences())) {
    engine::log::Info("BUM");
    return;
  }
  if (!me_music) return;
  me_music->set_clip(Attack_Sound);
  me_music->Play();
}

void Enemy::PlayDeathMusic() {
  if (!SoundOn(runtime().preferences()) || !me_music) return;
  me_music->set_clip(Death_Sound);
  me_music->Play();
}

// --- Hits and death ------------------------------------------------------------------------------

bool Enemy::CritCheck(int chance) {
  return runtime().random().Range(0, 101) <= chance;
}

void Enemy::TakeDmg(int dm) {
  crit = CritCheck(crit_chance);
  if (crit) dm = static_cast<int>(crit_power * static_cast<float>(dm));
  ShowHit(dm);
  current_healt -= dm;
  if (current_healt > 0) return;
  Die();
}

void Enemy::ShowHit(int dm) {
  RunJournal::Note(runtime(), "hit", {{"kind", kind()}, {"amount", dm}, {"crit", crit}});
  Vibrate(runtime(), crit ? Vibration::kCriticalHit : Vibration::kHit);
  if (text_poolman) {
    const engine::SceneObject* at = dmg_text_position ? dmg_text_position.get() : &object();
    text_poolman->LaunchText(*at, dm, crit);
  }
}

void Enemy::Fall() {
  if (me) me->set_solid(false);  // no further contacts, so no further hits
  StopTask("Attack_cor");
  StopMoving();
  if (myAnim) myAnim->SetTrigger("Death");
  PlayDeathMusic();
}

void Enemy::RecordKill() {
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("kill", {{"kind", std::string(kind())}, {"crit", crit}});
}

void Enemy::Die() {
  Fall();
  if (Data* data = Data::instance.get()) {
    data->monsters_slayed += 1;
    data->diamonds_collected += price;
    data->ChangeDiaText();
    data->points_collected += points;
  }
  RecordKill();
}

void Enemy::Inactive() {
  if (myAnim) myAnim->SetTrigger("AfterDeath");
  object().SetActive(false);
  object().set_position(kParkingPosition);
}

void Enemy::OnContact(const engine::Contact& contact) {
  if (contact.other_tag != "Weapon") return;
  TakeDmg(dmg_taken);
  // The projectile goes back to its own pool.
  if (contact.other) contact.other->SetActive(false);
}

}  // namespace gatehold
