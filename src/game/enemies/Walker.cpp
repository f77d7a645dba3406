/*
 * Moves a scene object by tween for the component that holds the Walker, and logs what keeps it
 * from moving.
 */
#include "game/enemies/Walker.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/tween/TweenSystem.h"

namespace gatehold {

engine::TweenSystem* Walker::tweens(engine::SceneObject& object) {
  engine::TweenSystem* system = object.runtime().FindSystem<engine::TweenSystem>();
  // The flag keeps repeated calls from logging the same lack again.
  if (!system && !missing_logged_) {
    missing_logged_ = true;
    engine::log::Error("'{}' cannot move: the runtime has no TweenSystem", object.name());
  }
  return system;
}

void Walker::WalkTo(engine::SceneObject& object, float target, float speed,
                    std::function<void()> arrived) {
  // Written as a negation so that NaN is refused along with zero and negative speeds; `arrived` is
  // then never called.
  if (!(speed > 0.0f)) {
    engine::log::Error("'{}' cannot walk at a speed of {}", object.name(), speed);
    return;
  }
  if (engine::TweenSystem* system = tweens(object))
    system->MoveX(object, target, (object.position().x - target) / speed, std::move(arrived));
}

void Walker::Stop(engine::SceneObject& object) {
  if (engine::TweenSystem* system = tweens(object)) system->CancelAll(object);
}

}  // namespace gatehold
