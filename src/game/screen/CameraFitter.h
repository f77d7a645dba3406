#pragma once

#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/Vec2.h"
#include "platform/graphics/Camera.h"

namespace gatehold {

enum class Constraint { Landscape = 0, Portrait = 1 };

// Sets its camera's orthographic size so that `UnitsSize` world units fill the constrained side
// of the screen, and works out the nine anchor points of the visible area. The two fitting
// classes of the game share this body; each keeps its own class-wide Instance.
//
// The window may be resized on the desktop: when the camera's aspect changes, the fit is
// computed again and `generation()` grows, so anchored objects follow.
class CameraFitter : public engine::Component {
 public:
  engine::Color wireColor{1, 1, 1, 1};
  float UnitsSize = 1.0f;
  Constraint constraint = Constraint::Portrait;
  engine::Handle<engine::Camera> camera;

  void OnCreated() override;
  void OnFrame() override;

  float Width() const { return _width; }
  float Height() const { return _height; }
  engine::Vec2 BottomLeft() const { return _bl; }
  engine::Vec2 BottomCenter() const { return _bc; }
  engine::Vec2 BottomRight() const { return _br; }
  engine::Vec2 MiddleLeft() const { return _ml; }
  engine::Vec2 MiddleCenter() const { return _mc; }
  engine::Vec2 MiddleRight() const { return _mr; }
  engine::Vec2 TopLeft() const { return _tl; }
  engine::Vec2 TopCenter() const { return _tc; }
  engine::Vec2 TopRight() const { return _tr; }
  // The anchor point by AnchorType value 0..8; false for any other value.
  bool Anchor(int type, engine::Vec2& point) const;
  unsigned generation() const { return generation_; }

  // Fits a camera of this aspect; public for the tests' sake.
  void ComputeResolution(float aspect);

 protected:
  virtual void Published() = 0;

 private:
  float _width = 0.0f;
  float _height = 0.0f;
  engine::Vec2 _bl, _bc, _br, _ml, _mc, _mr, _tl, _tc, _tr;
  float fitted_aspect_ = 0.0f;
  unsigned generation_ = 0;
};

// A fitting class of the game: each publishes its latest fit as its own class-wide Instance.
template <typename Fit>
class PublishedCameraFitter : public CameraFitter {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<Fit> Instance;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

 protected:
  void Published() override { Of(runtime()).Instance = engine::HandleOf(static_cast<Fit&>(*this)); }
};

}  // namespace gatehold
