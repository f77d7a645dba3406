/*
 * Stores a handle to the battle's fitter in the runtime's context, where CameraAnchor finds it
 * through Of.
 */
#include "game/screen/CameraFit.h"

#include "platform/Runtime.h"
#include "platform/RuntimeContext.h"

namespace gatehold {

CameraFit::ClassValues& CameraFit::Of(engine::Runtime& runtime) {
  return runtime.context().Get<ClassValues>();
}

void CameraFit::Published() {
  Of(runtime()).Instance = engine::HandleOf(*this);
}

}  // namespace gatehold
