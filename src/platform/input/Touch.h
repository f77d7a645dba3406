#pragma once

#include "platform/Vec2.h"

namespace engine {

// Where a touch is in its life. A touch is Began for exactly one frame; Ended and Canceled are
// its last frame. Canceled means the finger was taken away from the game (focus lost, left the
// window): it must never count as a release.
enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

const char* ToString(TouchPhase phase);

// One finger on the screen, or the mouse with its left button held. Positions are in pixels of
// the drawable area, origin at the lower left, y up (what the interface lays out in); Input's
// PointsFromPixels gives the window's logical points, in which gestures are measured.
struct Touch {
  // Small and unique among the current touches; freed ids are reused, lowest first.
  int id = 0;
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 position;
  // Movement since the previous frame (zero in the frame it began).
  Vec2 delta;
  Vec2 start_position;
  bool from_mouse = false;
  // When the platform says the press and the latest event of this touch happened, in its
  // milliseconds; 0 when an event carried no time (hand-made ones). A frame can hold a whole
  // gesture, so these tell how long it took where frame times cannot.
  unsigned start_event_ms = 0;
  unsigned event_ms = 0;

  // Seconds from the press to the latest event, when both carried a time.
  bool has_event_times() const { return start_event_ms != 0 && event_ms != 0; }
  double event_seconds() const {
    return has_event_times() ? static_cast<double>(event_ms - start_event_ms) / 1000.0 : 0.0;
  }

  bool ended_or_canceled() const {
    return phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled;
  }
};

}  // namespace engine
