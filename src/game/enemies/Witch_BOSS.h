#pragma once

#include <string_view>

#include "game/enemies/BigBoss.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/RangeEnemy.h"

namespace gatehold {

class BeastSpawner;

// The witch boss, third in the rotation: a ranged enemy that shoots from far off and summons
// her Beast. Her pool launches her through the ordinary enemy's Become_Normal, which keeps her
// values: she keeps those of her first launch for the whole battle. Her end does not report to
// the wave spawner; her Beast's end does.
class Witch_BOSS : public RangeEnemy {
 public:
  static BossValues ValuesFor(int M) {
    return {250 * M - 500, 120 * M - 240, 800 * M - 1600, 75 * M - 150, 1.7f, 3.5f, 1.9f};
  }

  static constexpr EnemyKind kKind{"Witch_BOSS", {}, false};

  engine::Handle<BeastSpawner> beast_spawner;  // setting: her Beast's pool

  Witch_BOSS();

  void OnActivated() override;
  // Her Beast, where she stands. Her animations call it, at every attack and as she dies; it
  // summons one beast per launch of the witch (one beast, so one chain of waves after her), and
  // never while a beast of hers is still on the field.
  void SpawnBeast();
  void TakeDmg(int dm) override;

 protected:
  // The values of the boss multiplier of the moment.
  EnemyStats StatsNow() const override;

 private:
  bool beast_summoned_ = false;  // in this launch
};

}  // namespace gatehold
