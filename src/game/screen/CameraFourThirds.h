#pragma once

#include "platform/Component.h"

namespace gatehold {

// Gives its camera's picture the proportions of a 4:3 screen, centred vertically. (The file is
// named for what the class does.)
class CameraAspectScript : public engine::Component {
 public:
  void OnFirstFrame() override;
  // The viewport for a screen of this size, in normalised screen coordinates.
  static void ViewportFor(float width, float height, float& y, float& view_height);
};

}  // namespace gatehold
