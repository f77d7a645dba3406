#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/AutoplayTargets.h"
#include "app/AutoplayThrowTable.h"
#include "app/WatchedObject.h"
#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"

namespace engine {
class Input;
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::app {

// Plays the battle as a finger would: it reads the scene (where the enemies are, how the hero
// throws) and acts only through synthetic touches on the input, the same path as a player's.
// It closes the tutorial by pressing its button, and throws at the most threatening enemy that a
// throw reaches, leading it by the projectile's flight time. The throws come from a table made
// once per hero and power (ThrowTable); when none reaches any enemy, the bot looks again a
// moment later rather than every frame.
class AutoplayBot : public engine::RuntimeSystem {
 public:
  explicit AutoplayBot(engine::Runtime& runtime);

  void PollInput() override;

 private:
  struct Gesture {
    engine::Vec2 from;
    engine::Vec2 to;
    int frame = 0;   // frames since it began
    int length = 0;  // frames until the finger lifts
  };

  bool PressButtons(engine::Input& input);
  // The clock, the throw animation and the stamina system allow a throw (the hero's own stamina
  // is looked at apart).
  bool ReadyToThrow() const;
  std::optional<engine::Vec2> AimSwipe(engine::SceneObject& hero);
  const ThrowTable* TableFor(engine::SceneObject& hero);
  void Advance(engine::Input& input);

  engine::Runtime& runtime_;
  std::vector<WatchedObject> panels_;  // those of the buttons it presses
  std::optional<Gesture> gesture_;
  double next_throw_ = 0.0;
  std::unique_ptr<ThrowTable> table_;
  AutoplayTargets targets_;
  long long finger_ = 1;
};

}  // namespace gatehold::app
