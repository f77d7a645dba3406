#pragma once

#include "content/Layout.h"
#include "platform/Component.h"

namespace gatehold::content {

// Frames the battle on tall screens. The camera shows the same width at every aspect, so a
// screen taller than the background would show past the bottom of the ground: the camera rises
// instead, until the view's bottom edge is the background's, and the sky goes on above it.
// It sits on the camera before the camera's fit, so anchors are computed from the framed place.
class BattleFraming : public engine::Component {
 public:
  float lowest_bottom = -5.0f;  // the lowest world y the view's bottom edge may show
  float view_width = layout::kViewWidth;

  void OnCreated() override { Frame(); }
  void OnFrame() override { Frame(); }

  // The camera's height for a screen of this aspect (width over height).
  static float CameraY(float aspect, float view_width, float lowest_bottom);

 private:
  void Frame();
};

}  // namespace gatehold::content
