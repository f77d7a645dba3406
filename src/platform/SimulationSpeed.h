#pragma once

#include <algorithm>

#include "platform/RuntimeSystem.h"

namespace engine {

// How many updates the program runs for each frame it draws: 1, 2 or 3. Every update is an
// ordinary one at the usual frame time (input, hooks, tasks, physics steps, tweens), never a
// longer step, so a game run faster is the same game, shown less often. It goes back to 1
// whenever a scene is unloaded: a scene that wants another speed sets it as it starts.
class SimulationSpeed : public RuntimeSystem {
 public:
  static constexpr int kFastest = 3;

  int updates_per_frame() const { return updates_per_frame_; }
  void set_updates_per_frame(int updates) { updates_per_frame_ = std::clamp(updates, 1, kFastest); }

  void SceneUnloaded() override { updates_per_frame_ = 1; }

 private:
  int updates_per_frame_ = 1;
};

}  // namespace engine
