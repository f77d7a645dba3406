/*
 * Repeats the name search only when the runtime's count of scene loads has changed; an object
 * missing at that search stays nullptr until the next load.
 */
#include "app/WatchedObject.h"

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace gatehold::app {

engine::SceneObject* WatchedObject::Active(const engine::Runtime& runtime) {
  if (looked_in_load_ != runtime.scene_loads()) {
    looked_in_load_ = runtime.scene_loads();
    object_ = engine::HandleOf(runtime.FindIncludingInactive(name_));
  }
  engine::SceneObject* object = object_.get();
  return object && object->active() ? object : nullptr;
}

}  // namespace gatehold::app
