#pragma once

#include <string_view>

#include "game/enemies/EnemyKind.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/Foe.h"

namespace gatehold {

// What every ordinary enemy does from launch to death. It waits inactive in a pool; a launch
// places it and calls Become_Normal, and it walks and attacks as every Foe does; at zero health
// it pays its rewards, plays "Death", and the death animation's end calls Inactive, which parks
// it back in its pool.
//
// What sets one kind apart from another is its EnemyKind, given at construction: kinds that act
// alike are all this class (or RangeEnemy), and a kind with behaviour of its own derives from
// it.
class Enemy : public Foe {
 public:
  explicit Enemy(const EnemyKind& kind);
  ~Enemy() override;

  // Created: the scene's parts it uses.
  void OnCreated() override;
  void TakeDmg(int dm) override;
  // Back to the pool; called by the death animation at its end.
  void Inactive() override;
  // The kind's name, for the run's timeline.
  std::string_view kind() const override { return kind_.name; }
  const EnemyKind& enemy_kind() const { return kind_; }

  // Launch: solid again, full health, and the walk from wherever the pool has placed it.
  void Become_Normal();

  void HashState(engine::StateHasher& hasher) const override;

 protected:
  // The kind's own values (a template sets them, the first frame sets them again), unless a
  // kind's change with the battle.
  EnemyStats StatsNow() const override { return kind_.stats; }
  bool falls_back_to_thirty() const override { return kind_.hero_damage_fallback; }
  // The death in the run report.
  void RecordKill();

 private:
  void Die();

  EnemyKind kind_;
};

}  // namespace gatehold
