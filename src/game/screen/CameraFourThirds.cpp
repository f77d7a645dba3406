/*
 * Works out a full-width viewport from the screen size on the first frame, its height being the
 * screen's aspect divided by 4:3.
 */
#include "game/screen/CameraFourThirds.h"

#include "platform/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"

namespace gatehold {

void CameraAspectScript::ViewportFor(float width, float height, float& y, float& view_height) {
  // A screen of 1200 by 1600 gives 0.75 / 1.3333 = 0.5625 of the height, starting at 0.21875. A
  // height of 0 gives the full view instead of a division by zero.
  float a = height > 0.0f ? (width / height) / 1.3333334f : 1.0f;
  y = (1.0f - a) * 0.5f;
  view_height = a;
}

void CameraAspectScript::OnFirstFrame() {
  auto* camera = object().GetComponent<engine::Camera>();
  auto* input = runtime().FindSystem<engine::Input>();
  if (!camera || !input) return;
  float y = 0.0f;
  float height = 1.0f;
  ViewportFor(static_cast<float>(input->screen_width()), static_cast<float>(input->screen_height()),
              y, height);
  camera->viewport = {0.0f, y, 1.0f, height};
}

}  // namespace gatehold
