#pragma once

#include "platform/Handle.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

// The canvas that lays a UI component out, so that a change which moves widgets (a new place,
// an object shown or hidden, a new parent) tells that canvas to lay out again. The canvas sets
// it for whatever it lays out; until then it is the nearest canvas up the hierarchy.
class CanvasLink {
 public:
  // The nearest canvas from `object` upwards (the object's own first).
  void Find(const SceneObject& object);
  // After a move in the hierarchy: the canvas left and the canvas found both lay out again.
  void Follow(const SceneObject& object);
  void Set(Canvas& canvas);
  void MarkDirty() const;
  // Only this RectTransform's values changed: its object and what it holds move, nothing else.
  void MarkMoved(RectTransform& rect) const;

 private:
  Handle<Canvas> canvas_;
};

}  // namespace engine
