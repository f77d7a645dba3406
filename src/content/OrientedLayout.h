#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace engine {
class Input;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// Where a widget goes on an upright screen: a fixed-size box at `anchor` of its parent (pivot
// on the same point), in reference pixels.
struct UprightPlace {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset;
  engine::Vec2 size;
};

// Moves the widgets of a canvas between the places they were built at (landscape) and their
// upright places whenever the screen turns, so each screen has one layout per orientation.
// It sits on the canvas's root object, which stays active while its screens come and go.
class OrientedLayout : public engine::Component {
 public:
  static bool Upright(engine::Vec2 screen) { return screen.y > screen.x; }

  // The layout on `canvas`, added there at the first call.
  static OrientedLayout& Of(engine::SceneObject& canvas);

  // `object` (built with its landscape place) takes `upright` on an upright screen.
  void Add(engine::SceneObject& object, UprightPlace upright);

  void OnCreated() override { Apply(); }
  void OnFrame() override { Apply(); }

 private:
  struct Entry {
    engine::Handle<engine::RectTransform> rect;
    UprightPlace landscape;
    UprightPlace upright;
  };

  void Apply();

  std::vector<Entry> entries_;
  const engine::Input* input_ = nullptr;  // found once; systems live as long as the runtime
  int applied_ = -1;                      // 1 upright, 0 landscape, -1 not yet
};

}  // namespace gatehold::content
