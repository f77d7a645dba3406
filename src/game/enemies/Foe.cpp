/*
 * Runs the life that enemies and bosses share. OnFirstFrame fills the values and starts the walk;
 * its completion calls PrepareToAttack, whose Attack_cor task only sets animation triggers, and
 * the animation calls DoDmg back by name. Hits come in through OnContact and go to the kind's own
 * TakeDmg, which can build on RollAndShow, Fall and Park. The hero's damage is a stored copy in
 * dmg_taken, so a change in Data counts only once it is copied again.
 */
#include "game/enemies/Foe.h"
#include "game/core/Vibration.h"

#include <string>

#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/ParkingPosition.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

namespace gatehold {

// The lambdas dispatch when they run, so DoDmg, Inactive and CheckCurrHealth reach the override of
// the derived kind.
Foe::Foe(FoeLogLines log_lines) : log_lines_(log_lines) {
  // Animations and pools reach these by name.
  RegisterOperation("DoDmg", [this] { DoDmg(); });
  RegisterOperation("Inactive", [this] { Inactive(); });
  RegisterOperation("Prep", [this] { Prep(); });
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

Foe::~Foe() = default;

// --- Values --------------------------------------------------------------------------------------

void Foe::OnFirstFrame() {
  AssignValues();
  // Must follow AssignValues: CopyHeroValues writes the raw hero damage into dmg_taken, and in the
  // other order it would overwrite the fallback of 30 with 0.
  UseHeroDamage();
  StartWalk();
}

void Foe::AssignValues() {
  ApplyStats(StatsNow());
  CopyHeroValues();
  // Needs the max_health that ApplyStats has just set.
  CheckCurrHealth();
}

void Foe::ApplyStats(const EnemyStats& stats) {
  points = stats.points;
  price = stats.price;
  max_health = stats.max_health;
  speed = stats.speed;
  target = stats.target;
  dmg = stats.dmg;
  delay_between_attack = stats.delay_between_attack;
}

void Foe::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

void Foe::FindSceneParts() {
  // Inactive objects count too: the generator may be brought to life later in the same build.
  engine::SceneObject* generator = runtime().FindIncludingInactive("Dmg_Text_Generator");
  text_poolmanager = engine::HandleOf(generator);
  text_poolman =
      engine::HandleOf(generator ? generator->GetComponent<Dmg_Text_PoolManager>() : nullptr);
  if (!text_poolman)
    engine::log::Warning("'{}' finds no \"Dmg_Text_Generator\": its hits show no numbers",
                         object().name());
  if (!myAnim) myAnim = engine::HandleOf(object().GetComponent<engine::Animator>());
  if (!me_music) me_music = engine::HandleOf(object().GetComponent<engine::AudioPlayer>());
}

void Foe::UseHeroDamage() {
  int hero_damage = Data::Of(runtime()).heroDmg;
  // A hero damage of 45 stays 45; 0 becomes 30, or stays 0 for a kind that does not fall back.
  dmg_taken = hero_damage != 0 || !falls_back_to_thirty() ? hero_damage : kFallbackHeroDamage;
}

void Foe::CopyHeroValues() {
  dmg_taken = Data::Of(runtime()).heroDmg;
  if (Data* data = Data::Of(runtime()).instance.get()) {
    crit_chance = data->crit_chance;
    crit_power = data->crit_power;
  }
}

// --- Walk and attack -----------------------------------------------------------------------------

engine::TweenSystem* Foe::tweens() {
  return walker_.tweens(object());
}

float Foe::time() const {
  // From x = 8 to a target of -2 at speed 2 this gives 5 seconds.
  return (object().position().x - target) / speed;
}

void Foe::StartWalk() {
  walker_.WalkTo(object(), target, speed, [this] { PrepareToAttack(); });
}

void Foe::StopMoving() {
  walker_.Stop(object());
}

void Foe::PrepareToAttack() {
  StopMoving();
  // A second arrival (a walk of no length restarted by the first frame) must not double the loop.
  StopTask("Attack_cor");
  StartTask("Attack_cor", Attack_cor());
  if (myAnim) myAnim->SetTrigger("Prepare");
}

engine::Task Foe::Attack_cor() {
  if (log_lines_.attack_loop) engine::log::Info("Start AttackCor");
  // The first blow waits one full delay after arrival: with a delay of 1.5 the triggers come at
  // about 1.5, 3 and 4.5 seconds.
  co_await engine::WaitSeconds{delay_between_attack};
  // The loop has no exit of its own; it runs until the task is stopped by name, as Fall does.
  while (true) {
    if (log_lines_.attack_loop) engine::log::Info("WHileTrue");
    if (myAnim) myAnim->SetTrigger("Attack");
    co_await engine::WaitSeconds{delay_between_attack};
  }
}

void Foe::Prep() {
  if (myAnim) myAnim->SetTrigger("PrepareTo");
}

void Foe::DoDmg() {
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("castle_hit", {{"kind", std::string(kind())}, {"amount", dmg}});
  if (Data* data = Data::Of(runtime()).instance.get()) data->CastleDmg(dmg);
  PlayAttackMusic();
}

void Foe::PlayAttackMusic() {
  // PlayClip also returns false when there is no player, so the sound setting is asked again to
  // log only a blow silenced by it.
  if (!PlayClip(Attack_Sound) && log_lines_.silent_blow && !SoundOn(runtime().preferences()))
    engine::log::Info("BUM");
}

void Foe::PlayDeathMusic() {
  PlayClip(Death_Sound);
}

bool Foe::PlayClip(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (!SoundOn(runtime().preferences()) || !me_music) return false;
  me_music->set_clip(clip);
  me_music->Play();
  return true;
}

// --- Hits and death ------------------------------------------------------------------------------

bool Foe::CritCheck(int chance) {
  // The upper bound is excluded, so the roll is 0 to 100; a chance of 20 passes on 0 to 20, which
  // is 21 rolls of 101.
  return runtime().random().Range(0, 101) <= chance;
}

// Leaves current_healt alone: the caller subtracts the returned damage, as Ratbarb's TakeDmg does.
int Foe::RollAndShow(int dm) {
  crit = CritCheck(crit_chance);
  if (log_lines_.hits) engine::log::Info("DMG - {}", dm);
  // The cast drops the fraction: 25 at a crit_power of 1.5 is 37.5 and counts as 37.
  if (crit) dm = static_cast<int>(crit_power * static_cast<float>(dm));
  if (log_lines_.hits) engine::log::Info("After crit {}", dm);
  RunJournal::Note(runtime(), "hit", {{"kind", kind()}, {"amount", dm}, {"crit", crit}});
  Vibrate(runtime(), crit ? Vibration::kCriticalHit : Vibration::kHit);
  if (text_poolman) {
    // Without a text point of its own, the number appears at the object itself.
    const engine::SceneObject* at = dmg_text_position ? dmg_text_position.get() : &object();
    text_poolman->LaunchText(*at, dm, crit);
  }
  return dm;
}

void Foe::Fall() {
  if (me) me->set_solid(false);  // no further contacts, so no further hits
  // Left running, the loop would go on setting the trigger "Attack" during the death animation.
  StopTask("Attack_cor");
  StopMoving();
  if (myAnim) myAnim->SetTrigger("Death");
  PlayDeathMusic();
}

void Foe::Park() {
  if (myAnim) myAnim->SetTrigger("AfterDeath");
  object().SetActive(false);
  object().set_position(kParkingPosition);
}

void Foe::OnContact(const engine::Contact& contact) {
  if (contact.other_tag != "Weapon") return;
  TakeDmg(dmg_taken);
  // The projectile goes back to its own pool.
  if (contact.other) contact.other->SetActive(false);
}

}  // namespace gatehold
