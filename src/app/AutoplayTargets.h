#pragma once

#include <vector>

#include "app/AutoplayThrowTable.h"

namespace engine {
class Runtime;
}

namespace gatehold {
class Enemy;
}

namespace gatehold::app {

// The bot's choice of what to throw at: the living enemies on the field, the most threatening
// first. The bot throws at the first one that a throw of its table reaches.
class AutoplayTargets {
 public:
  // Fills `targets()` from the scene; allocates nothing once its lists have grown.
  void Choose(engine::Runtime& runtime);
  const std::vector<MovingTarget>& targets() const { return targets_; }

 private:
  std::vector<Enemy*> enemies_;
  std::vector<MovingTarget> targets_;
  std::vector<float> ranks_;
  std::vector<size_t> order_;
  std::vector<MovingTarget> ranked_;
};

}  // namespace gatehold::app
