#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"

namespace engine {
class Camera;
class Runtime;
}  // namespace engine

namespace gatehold {
class Shoot;
}

namespace gatehold::content {

// While a finger is down in the aiming area, a dotted arc from the hero shows where the throw
// would land if the finger lifted now, from the same trajectory model the autoplay bot aims
// with; faded while that release would throw nothing (too short, too slow, leftwards, the hero
// busy or exhausted). It only draws: it is a system, not a scene object, and changes nothing a
// battle depends on. The player switches it off in the options.
class AimGuide : public engine::RuntimeSystem, public engine::ScreenLayer {
 public:
  static constexpr float kDotSeconds = 0.06f;  // flight time between two dots
  static constexpr float kMaxFlightSeconds = 3.0f;
  static constexpr float kRightEdge = 9.5f;  // past the view's right edge the arc stops
  static constexpr float kDotUnits = 0.12f;  // a dot's side, world units

  struct Arc {
    bool shown = false;
    bool refused = false;            // faded: this release would throw nothing
    std::vector<engine::Vec2> dots;  // world positions, from the launch point on
    engine::Vec2 landing;            // where the flight meets the ground (the last dot)
  };

  explicit AimGuide(engine::Runtime& runtime);
  AimGuide(const AimGuide&) = delete;
  AimGuide& operator=(const AimGuide&) = delete;

  // Works the arc out for the touch under way now.
  const Arc& Refresh();
  const Arc& arc() const { return arc_; }

  void DrawScreen(engine::DrawContext& context) override;
  void SceneUnloaded() override;

 private:
  void FollowTouch(int touch_id, engine::Vec2 start);

  engine::Runtime& runtime_;
  Arc arc_;
  // Looked up once a touch, not once a frame.
  int followed_touch_ = -1;
  engine::Vec2 followed_start_;
  bool enabled_ = true;
  engine::Handle<Shoot> shooter_;
  engine::Handle<engine::Camera> camera_;
};

}  // namespace gatehold::content
