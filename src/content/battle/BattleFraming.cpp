/*
 * Raises the camera just enough to keep the view's bottom edge at or above a limit.
 */
#include "content/battle/BattleFraming.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/graphics/Camera.h"

namespace gatehold::content {

// Width 18 and limit -5: aspect 0.5 gives -5 + 18 = 13; aspect 2 gives -0.5, raised to 0.
float BattleFraming::CameraY(float aspect, float view_width, float lowest_bottom) {
  if (!(aspect > 0.0f)) return 0.0f;
  float half_height = 0.5f * view_width / aspect;
  return std::max(0.0f, lowest_bottom + half_height);
}

void BattleFraming::Frame() {
  auto* camera = object().GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Vec2 at = object().position();
  float y = CameraY(camera->aspect(), view_width, lowest_bottom);
  if (at.y != y) object().set_position({at.x, y});
}

}  // namespace gatehold::content
