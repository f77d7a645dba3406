#include "game/enemies/BigBoss.h"
#include "game/core/Vibration.h"

#include <string>

#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "game/enemies/BossBanner.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/ParkingPosition.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/EnemySpawner.h"
#include "platform/Contact.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Task.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

namespace gatehold {

BigBoss::BigBoss() {
  RegisterOperation("DoDmg", [this] { DoDmg(); });
  RegisterOperation("Inactive", [this] { Inactive(); });
  RegisterOperation("Prep", [this] { Prep(); });
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
  RegisterOperation("Become_Normal", [this] { Become_Normal(); });
}

BigBoss::~BigBoss() = default;

void BigBoss::OnCreated() {
  engine::SceneObject* numbers = runtime().FindIncludingInactive("Dmg_Text_Generator");
  text_poolmanager = engine::HandleOf(numbers);
  text_poolman =
      engine::HandleOf(numbers ? numbers->GetComponent<Dmg_Text_PoolManager>() : nullptr);
  engine::SceneObject* spawner = runtime().FindIncludingInactive("EnemySpawner");
  enemy_spawner = engine::HandleOf(spawner);
  enemy_spawn = engine::HandleOf(spawner ? spawner->GetComponent<EnemySpawner>() : nullptr);
  if (!enemy_spawn)
    engine::log::Warning("'{}' finds no \"EnemySpawner\": its end brings no waves back",
                         object().name());
  if (!myAnim) myAnim = engine::HandleOf(object().GetComponent<engine::Animator>());
  if (!me_music) me_music = engine::HandleOf(object().GetComponent<engine::AudioPlayer>());
}

void BigBoss::OnActivated() {
  ReportToBanner(*this);
}

void BigBoss::OnFirstFrame() {
  AssignValues();
  dmg_taken = Data::heroDmg != 0 ? Data::heroDmg : kFallbackHeroDamage;
  StartWalk();
}

void BigBoss::AssignValues() {
  BossValues values = ValuesAt(BossMultiplicator::Multiplicator);
  points = values.points;
  price = values.price;
  max_health = values.max_health;
  dmg = values.dmg;
  speed = values.speed;
  target = values.target;
  delay_between_attack = values.delay_between_attack;
  dmg_taken = Data::heroDmg;
  if (Data* data = Data::instance.get()) {
    crit_chance = data->crit_chance;
    crit_power = data->crit_power;
  }
  if (current_healt == 0) current_healt = max_health;
}

void BigBoss::Become_Normal() {
  if (me) me->set_solid(true);
  AssignValues();
  current_healt = max_health;
  StartWalk();
}

float BigBoss::time() const {
  return (object().position().x - target) / speed;
}

void BigBoss::StartWalk() {
  walker_.WalkTo(object(), target, speed, [this] { PrepareToAttack(); });
}

void BigBoss::StopMoving() {
  walker_.Stop(object());
}

void BigBoss::PrepareToAttack() {
  StopMoving();
  // A second arrival (the first frame's walk of no length) must not double the loop.
  StopTask("Attack_cor");
  StartTask("Attack_cor", Attack_cor());
  if (myAnim) myAnim->SetTrigger("Prepare");
}

engine::Task BigBoss::Attack_cor() {
  engine::log::Info("Start AttackCor");
  co_await engine::WaitSeconds{delay_between_attack};
  while (true) {
    engine::log::Info("WHileTrue");
    if (myAnim) myAnim->SetTrigger("Attack");
    co_await engine::WaitSeconds{delay_between_attack};
  }
}

void BigBoss::Prep() {
  if (myAnim) myAnim->SetTrigger("PrepareTo");
}

void BigBoss::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

void BigBoss::DoDmg() {
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("castle_hit", {{"kind", std::string(kind())}, {"amount", dmg}});
  if (Data* data = Data::instance.get()) data->CastleDmg(dmg);
  PlayAttackMusic();
}

void BigBoss::PlayAttackMusic() {
  if (!SoundOn(runtime().preferences()) || !me_music) return;
  me_music->set_clip(Attack_Sound);
  me_music->Play();
}

void BigBoss::PlayDeathMusic() {
  if (!SoundOn(runtime().preferences()) || !me_music) return;
  me_music->set_clip(Death_Sound);
  me_music->Play();
}

bool BigBoss::CritCheck(int chance) {
  return runtime().random().Range(0, 101) <= chance;
}

int BigBoss::RollAndShow(int dm) {
  crit = CritCheck(crit_chance);
  engine::log::Info("DMG - {}", dm);
  if (crit) dm = static_cast<int>(crit_power * static_cast<float>(dm));
  engine::log::Info("After crit {}", dm);
  RunJournal::Note(runtime(), "hit", {{"kind", kind()}, {"amount", dm}, {"crit", crit}});
  Vibrate(runtime(), crit ? Vibration::kCriticalHit : Vibration::kHit);
  if (text_poolman) {
    const engine::SceneObject* at = dmg_text_position ? dmg_text_position.get() : &object();
    text_poolman->LaunchText(*at, dm, crit);
  }
  return dm;
}

void BigBoss::TakeDmg(int dm) {
  current_healt -= RollAndShow(dm);
  if (current_healt > 0) return;
  if (me) me->set_solid(false);
  StopTask("Attack_cor");
  StopMoving();
  if (Data* data = Data::instance.get()) data->boss_slayed += 1;
  if (myAnim) myAnim->SetTrigger("Death");
  PlayDeathMusic();
  PayReward();
  RecordDown();
}

void BigBoss::PayReward() {
  if (Data* data = Data::instance.get()) {
    data->AddDiamond(price);
    data->AddPoints(points);
  }
}

void BigBoss::RecordDown() {
  RunJournal::Note(runtime(), "boss_down", {{"kind", kind()}});
}

void BigBoss::Park() {
  if (myAnim) myAnim->SetTrigger("AfterDeath");
  object().SetActive(false);
  object().set_position(kParkingPosition);
}

void BigBoss::Inactive() {
  Park();
  LaunchEnemySpawn();
}

void BigBoss::LaunchEnemySpawn() {
  if (enemy_spawn) enemy_spawn->AfterBossLaunch(true);
}

void BigBoss::OnContact(const engine::Contact& contact) {
  if (contact.other_tag != "Weapon") return;
  TakeDmg(dmg_taken);
  if (contact.other) contact.other->SetActive(false);
}

}  // namespace gatehold
