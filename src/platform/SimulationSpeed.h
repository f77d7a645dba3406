#pragma once

#include <algorithm>

#include "platform/RuntimeSystem.h"

namespace engine {

// How fast the program plays: 1, 2 or 3 updates for each frame it draws, or, slowed, one update
// given half the frame's time. Every update is an ordinary one (input, hooks, tasks, physics
// steps, tweens), never a longer step, so a game run faster is the same game, shown less often,
// and the time scale is never touched. It goes back to 1x whenever a scene is unloaded: a scene
// that wants another speed sets it as it starts.
class SimulationSpeed : public RuntimeSystem {
 public:
  static constexpr int kFastest = 3;
  static constexpr double kSlowFraction = 0.5;

  int updates_per_frame() const { return updates_per_frame_; }
  // The share of the frame's time each update is given: 1, or 0.5 when slowed.
  double update_fraction() const { return slowed_ ? kSlowFraction : 1.0; }
  bool slowed() const { return slowed_; }

  void set_updates_per_frame(int updates) {
    updates_per_frame_ = std::clamp(updates, 1, kFastest);
    slowed_ = false;
  }
  // Half speed: one update a frame, of half the frame's time.
  void Slow() {
    updates_per_frame_ = 1;
    slowed_ = true;
  }

  void SceneUnloaded() override { set_updates_per_frame(1); }

 private:
  int updates_per_frame_ = 1;
  bool slowed_ = false;
};

}  // namespace engine
