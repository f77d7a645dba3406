/*
 * Carries a boss from launch to the report that lets the waves go on. Become_Normal resets it and
 * starts the walk; TakeDmg lowers its health and, at zero or below, runs the fall, the count, the
 * reward and the journal note in that order. Inactive then parks it and calls the spawner, through
 * a handle looked up in OnCreated.
 */
#include "game/enemies/BigBoss.h"

#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "game/enemies/BossBanner.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/EnemySpawner.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"

namespace gatehold {

BigBoss::BigBoss() : Foe({.attack_loop = true, .hits = true, .silent_blow = false}) {
  RegisterOperation("Become_Normal", [this] { Become_Normal(); });
}

BigBoss::~BigBoss() = default;

void BigBoss::OnCreated() {
  FindSceneParts();
  engine::SceneObject* spawner = runtime().FindIncludingInactive("EnemySpawner");
  enemy_spawner = engine::HandleOf(spawner);
  enemy_spawn = engine::HandleOf(spawner ? spawner->GetComponent<EnemySpawner>() : nullptr);
  if (!enemy_spawn)
    engine::log::Warning("'{}' finds no \"EnemySpawner\": its end brings no waves back",
                         object().name());
}

void BigBoss::OnActivated() {
  // Activation may come before Become_Normal has set the values; the banner passes over an entry
  // whose maximum is still 0.
  ReportToBanner(*this);
}

EnemyStats BigBoss::StatsNow() const {
  return ValuesAt(BossMultiplicator::Of(runtime()).Multiplicator).stats();
}

void BigBoss::Become_Normal() {
  if (me) me->set_solid(true);
  // The values come before the health, which is copied from the max_health they set; the
  // multiplier may have changed since the last launch.
  AssignValues();
  current_healt = max_health;
  StartWalk();
}

void BigBoss::TakeDmg(int dm) {
  current_healt -= RollAndShow(dm);
  if (current_healt > 0) return;
  Fall();
  if (Data* data = Data::Of(runtime()).instance.get()) data->boss_slayed += 1;
  PayReward();
  RecordDown();
}

void BigBoss::PayReward() {
  if (Data* data = Data::Of(runtime()).instance.get()) {
    data->AddDiamond(price);
    data->AddPoints(points);
  }
}

void BigBoss::RecordDown() {
  RunJournal::Note(runtime(), "boss_down", {{"kind", kind()}});
}

void BigBoss::Inactive() {
  Park();
  LaunchEnemySpawn();
}

void BigBoss::LaunchEnemySpawn() {
  if (enemy_spawn) enemy_spawn->AfterBossLaunch(true);
}

}  // namespace gatehold
