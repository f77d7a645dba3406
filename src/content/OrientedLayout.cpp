/*
 * Keeps two places per widget and swaps them as the screen turns. Add saves a widget's current
 * rect as its landscape place; Apply, run on creation and on each frame, rewrites the rects only
 * when the orientation differs from the last one applied.
 */
#include "content/OrientedLayout.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::content {

namespace {
void Put(engine::RectTransform& rect, const UprightPlace& place) {
  rect.set_point(place.anchor);
  rect.set_offset(place.offset);
  rect.set_size(place.size);
}
}  // namespace

OrientedLayout& OrientedLayout::Of(engine::SceneObject& canvas) {
  if (auto* layout = canvas.GetComponent<OrientedLayout>()) return *layout;
  return canvas.AddComponent<OrientedLayout>();
}

void OrientedLayout::Add(engine::SceneObject& object, UprightPlace upright) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return;
  entries_.push_back(
      {engine::HandleOf(*rect), {rect->anchor_min(), rect->offset(), rect->size()}, upright});
  // Forgetting the applied orientation makes Apply place the new entry at once, though the screen
  // has not turned.
  applied_ = -1;
  Apply();
}

void OrientedLayout::Apply() {
  if (!input_) input_ = runtime().FindSystem<engine::Input>();
  if (!input_) return;
  int upright = Upright(input_->screen_size()) ? 1 : 0;
  if (upright == applied_) return;
  applied_ = upright;
  for (Entry& entry : entries_)
    if (entry.rect) Put(*entry.rect, upright ? entry.upright : entry.landscape);
}

}  // namespace gatehold::content
