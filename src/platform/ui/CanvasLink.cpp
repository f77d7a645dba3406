/*
 * Remembers one canvas through a handle and passes change reports on to it; with no canvas linked,
 * the reports do nothing.
 */
#include "platform/ui/CanvasLink.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

void CanvasLink::Find(const SceneObject& object) {
  for (const SceneObject* up = &object; up; up = up->parent()) {
    if (Canvas* canvas = up->GetComponent<Canvas>()) {
      canvas_ = HandleOf(canvas);
      return;
    }
  }
  canvas_.reset();
}

void CanvasLink::Follow(const SceneObject& object) {
  // Must come before Find, which overwrites the link: afterwards the canvas left behind could no
  // longer be told.
  MarkDirty();
  Find(object);
  MarkDirty();
}

void CanvasLink::Set(Canvas& canvas) {
  if (canvas_.get() != &canvas) canvas_ = HandleOf(canvas);
}

void CanvasLink::MarkDirty() const {
  if (Canvas* canvas = canvas_.get()) canvas->MarkDirty();
}

void CanvasLink::MarkMoved(RectTransform& rect) const {
  if (Canvas* canvas = canvas_.get()) canvas->MarkMoved(rect);
}

}  // namespace engine
