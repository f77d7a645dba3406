/*
 * Passes a launch on to LaunchMember, with `beast` as its detach flag.
 */
#include "game/waves/Trol_Pool_Manager.h"

namespace gatehold {

engine::SceneObject* Trol_Pool_Manager::LaunchEnemy(engine::Vec2 Caller, bool beast) {
  return LaunchMember(Caller, beast);
}

}  // namespace gatehold
