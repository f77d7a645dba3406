#pragma once

#include "platform/Vec2.h"

namespace engine {

// Where a touch is in its life. A touch is Began for exactly one frame; Ended and Canceled are
// its last frame. Canceled means the finger was taken away from the game (focus lost, left the
// window): it must never count as a release.
enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

const char* ToString(TouchPhase phase);

// One finger on the screen, or the mouse with its left button held. Positions are in pixels of
// the drawable area, origin at the lower left, y up.
struct Touch {
  // Small and unique among the current touches; freed ids are reused, lowest first.
  int id = 0;
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 position;
  // Movement since the previous frame (zero in the frame it began).
  Vec2 delta;
  Vec2 start_position;
  bool from_mouse = false;

  bool ended_or_canceled() const {
    return phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled;
  }
};

}  // namespace engine
