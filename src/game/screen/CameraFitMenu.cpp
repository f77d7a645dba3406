/*
 * Stores the menu fitter's handle under a ClassValues type of its own, so it doesn't replace the
 * one CameraAnchor reads.
 */
#include "game/screen/CameraFitMenu.h"

#include "platform/Runtime.h"
#include "platform/RuntimeContext.h"

namespace gatehold {

CameraFitMenu::ClassValues& CameraFitMenu::Of(engine::Runtime& runtime) {
  return runtime.context().Get<ClassValues>();
}

void CameraFitMenu::Published() {
  Of(runtime()).Instance = engine::HandleOf(*this);
}

}  // namespace gatehold
