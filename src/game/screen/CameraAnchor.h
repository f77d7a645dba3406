#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace gatehold {

enum class AnchorType {
  BottomLeft = 0,
  BottomCenter = 1,
  BottomRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  TopLeft = 6,
  TopCenter = 7,
  TopRight = 8,
};

// Places its object at an anchor point of CameraFit.Instance plus an offset, and again whenever
// the fit is computed anew (a resized window).
class CameraAnchor : public engine::Component {
 public:
  AnchorType anchorType = AnchorType::BottomLeft;
  engine::Vec2 anchorOffset;
  bool updateAnchorRoutine = false;  // the timed task is running

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Task UpdateAnchorAsync();
  void UpdateAnchor();
  unsigned placed_generation_ = 0;
};

}  // namespace gatehold
