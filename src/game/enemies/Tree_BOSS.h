#pragma once

#include <string_view>

#include "game/enemies/BigBoss.h"
#include "platform/Handle.h"

namespace gatehold {

class EnemyPoolManager;

// The tree boss stops far from the castle and never strikes it: each attack calls up the next
// ordinary enemy of its minion pool at `spawn_pos`, which then walks and attacks like any other.
class Tree_BOSS : public BigBoss {
 public:
  static BossValues ValuesFor(int M) {
    return {350 * M - 1050, 300 * M - 900, 1600 * M - 4800, 0, 0.9f, 4.5f, 1.7f};
  }

  engine::Handle<EnemyPoolManager> beast_spawner;  // setting: its minions' pool
  engine::Handle<engine::SceneObject> spawn_pos;   // setting: where its minions appear

  // One minion instead of a blow.
  void DoDmg() override;

  BossValues ValuesAt(int M) const override { return ValuesFor(M); }
  std::string_view kind() const override { return "Tree_BOSS"; }
};

}  // namespace gatehold
