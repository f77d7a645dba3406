/*
 * Passes a launch on to LaunchMember, with `beast` as its detach flag.
 */
#include "game/waves/BeastSpawner.h"

namespace gatehold {

engine::SceneObject* BeastSpawner::LaunchEnemy(engine::Vec2 Caller, bool beast) {
  return LaunchMember(Caller, beast);
}

}  // namespace gatehold
