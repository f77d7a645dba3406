/*
 * Waits at the start for a battle fit to exist, places the object once, and after that places it
 * again in a frame where the fit carries a new generation number. The start-up task and the frame
 * check share updateAnchorRoutine: the frame check stays idle until the task has placed the
 * object.
 */
#include "game/screen/CameraAnchor.h"

#include "game/screen/CameraFit.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace gatehold {

void CameraAnchor::OnFirstFrame() {
  updateAnchorRoutine = true;
  StartTask("UpdateAnchorAsync", UpdateAnchorAsync());
}

void CameraAnchor::OnFrame() {
  const CameraFit* fit = CameraFit::Of(runtime()).Instance.get();
  if (!updateAnchorRoutine && fit && fit->generation() != placed_generation_) UpdateAnchor();
}

engine::Task CameraAnchor::UpdateAnchorAsync() {
  int frames = 0;
  while (!CameraFit::Of(runtime()).Instance) {
    ++frames;
    co_await engine::EndOfFrame{};
  }
  if (frames > 0) {
    engine::log::Info(
        "CameraAnchor found CameraFit instance after waiting {} frame(s). You might want to "
        "check that CameraFit has an earlie execution order.",
        frames);
  }
  UpdateAnchor();
  updateAnchorRoutine = false;
}

void CameraAnchor::UpdateAnchor() {
  const CameraFit* fit = CameraFit::Of(runtime()).Instance.get();
  if (!fit) return;
  // Recorded before the anchor lookup, so an unknown anchor type is tried once per fit and not in
  // each frame.
  placed_generation_ = fit->generation();
  engine::Vec2 point;
  if (!fit->Anchor(static_cast<int>(anchorType), point)) return;
  engine::Vec2 wanted = point + anchorOffset;
  if (object().position() != wanted) object().set_position(wanted);
}

}  // namespace gatehold
