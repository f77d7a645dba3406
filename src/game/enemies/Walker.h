#pragma once

#include <functional>

namespace engine {
class SceneObject;
class TweenSystem;
}  // namespace engine

namespace gatehold {

// How enemies, bosses and their projectiles move: by tweens of their position on the game
// clock. A runtime without a TweenSystem is logged once per mover, and nothing moves.
class Walker {
 public:
  // Moves the object's x to `target` at `speed` units a second, then calls `arrived`.
  void WalkTo(engine::SceneObject& object, float target, float speed,
              std::function<void()> arrived);
  // Cancels every tween on the object's position; none of them completes.
  void Stop(engine::SceneObject& object);
  // The tween system, or nullptr (logged once) when the runtime has none.
  engine::TweenSystem* tweens(engine::SceneObject& object);

 private:
  bool missing_logged_ = false;
};

}  // namespace gatehold
