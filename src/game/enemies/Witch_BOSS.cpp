#include "game/enemies/Witch_BOSS.h"

#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "game/enemies/BossBanner.h"
#include "game/waves/BeastSpawner.h"
#include "game/waves/BossMultiplicator.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

Witch_BOSS::Witch_BOSS() : RangeEnemy(kKind) {
  RegisterOperation("SpawnBeast", [this] { SpawnBeast(); });
}

void Witch_BOSS::OnActivated() {
  // Every launch activates her first: a new launch may summon again.
  beast_summoned_ = false;
  ReportToBanner(*this);
}

EnemyStats Witch_BOSS::StatsNow() const {
  return ValuesFor(BossMultiplicator::Of(runtime()).Multiplicator).stats();
}

void Witch_BOSS::SpawnBeast() {
  if (beast_summoned_) return;
  if (!beast_spawner) {
    engine::log::Error("'{}' has no beast to summon: the waves will not come back",
                       object().name());
    return;
  }
  for (const auto& beast : beast_spawner->claw_enemy_list)
    if (beast && beast->active()) return;  // her last one is still fighting
  beast_summoned_ = true;
  beast_spawner->LaunchEnemy(object().position(), true);
  // Her cackle greets it.
  PlayClip(Attack_Sound);
}

void Witch_BOSS::TakeDmg(int dm) {
  current_healt -= RollAndShow(dm);
  if (current_healt > 0) return;
  Fall();
  // A common kill, not one of `boss_slayed`.
  if (Data* data = Data::Of(runtime()).instance.get()) {
    data->AddMonsters();
    data->AddDiamond(price);
    data->AddPoints(points);
  }
  RecordKill();
  RunJournal::Note(runtime(), "boss_down", {{"kind", kind()}});
}

}  // namespace gatehold
