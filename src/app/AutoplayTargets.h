#pragma once

#include <vector>

#include "app/AutoplayThrowTable.h"

namespace engine {
class Runtime;
}

namespace gatehold {
class BigBoss;
class Enemy;
class PartCollider;
}  // namespace gatehold

namespace gatehold::app {

// The bot's choice of what to throw at: the living enemies and bosses on the field, the most
// threatening first (the damage it does a second at its stop, less the walk still ahead; a
// summoning tree counts as its minions), a Ratbarb at its weak part. The bot throws at the first
// one that a throw of its table reaches.
class AutoplayTargets {
 public:
  // Room for a crowded field, so that the lists do not grow in battle.
  static constexpr size_t kReservedTargets = 256;

  AutoplayTargets();
  // Fills `targets()` from the scene; allocates nothing unless the field outgrows the room.
  void Choose(engine::Runtime& runtime);
  const std::vector<MovingTarget>& targets() const { return targets_; }

 private:
  std::vector<Enemy*> enemies_;
  std::vector<BigBoss*> bosses_;
  std::vector<PartCollider*> parts_;
  std::vector<MovingTarget> targets_;
  std::vector<float> ranks_;
  std::vector<size_t> order_;
  std::vector<MovingTarget> ranked_;
};

}  // namespace gatehold::app
