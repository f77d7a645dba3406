/*
 * Turns a tree of scene objects into a list of placed widgets in drawing order. Layout returns the
 * last list as it is, re-places only what MarkMoved queued, or walks the whole tree; screen
 * canvases go through LayoutScreen, world canvases through LayoutWorld, and both hand rectangles
 * to widgets in PlaceWidgets. On the way down each RectTransform is linked to this canvas, and on
 * a screen canvas it also keeps its parent rectangle and scale, from which the partial path later
 * starts.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace engine {

Canvas::~Canvas() {
  if (!system_) return;
  MarkAllDirty();
  system_->Unregister(*this);
}

void Canvas::OnCreated() {
  system_ = runtime().FindSystem<UiSystem>();
  if (!system_) {
    log::Error("Canvas on '{}': the runtime has no UiSystem; nothing of it will show",
               object().name());
    return;
  }
  system_->Register(*this);
  // Room for a busy screen, so that a widget shown for the first time in battle, or a place
  // that moves, does not grow the lists.
  widgets_.reserve(kReservedWidgets);
  moved_.reserve(kReservedWidgets);
}

float Canvas::ScaleFor(Vec2 screen) const {
  // A side of zero would end in a division by zero or the logarithm of zero.
  if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f)
    return 1.0f;
  if (scaling == CanvasScaling::kFitInside) {
    bool portrait =
        screen.y > screen.x && portrait_reference.x > 0.0f && portrait_reference.y > 0.0f;
    Vec2 box = portrait ? portrait_reference : reference_resolution;
    // The tighter side decides: 1920x1200 against 1280x720 gives min(1.5, 1.67) = 1.5. The
    // interface scale plays no part in this mode.
    return std::min(screen.x / box.x, screen.y / box.y);
  }
  float width_log = std::log2(screen.x / reference_resolution.x);
  float height_log = std::log2(screen.y / reference_resolution.y);
  // Blending logarithms makes doubling one side and halving the other cancel out at 0.5. With
  // 1280x720 as reference, a 2560x720 screen gives logs 1 and 0, so 2^0.5, about 1.41.
  float scale = std::exp2(width_log + (height_log - width_log) * match_width_or_height);
  if (!system_ || system_->interface_scale() <= 1.0f) return scale;
  // Larger only as far as the canvas keeps room for what it holds.
  auto room = [this](float side, float smallest) {
    // How many times the smallest side fits into the present one; with no smallest side set
    // anywhere, the full interface scale is allowed.
    if (smallest <= 0.0f) smallest = system_->smallest_side();
    return smallest > 0.0f ? side / smallest : system_->interface_scale();
  };
  float room_x = room(screen.x / scale, smallest_size.x);
  float room_y = room(screen.y / scale, smallest_size.y);
  // For 1920x1080 at scale 1.5 the canvas is 1280x720; a smallest size of 1000x600 leaves room for
  // 1.28 and 1.2, so an interface scale of 1.5 is held to 1.2 and the result is 1.8. The lower
  // bound of 1 means a canvas already too small is not shrunk further.
  return scale * std::clamp(std::min(room_x, room_y), 1.0f, system_->interface_scale());
}

Vec2 Canvas::ReferenceSizeFor(Vec2 screen) const {
  float scale = ScaleFor(screen);
  return scale > 0.0f ? Vec2{screen.x / scale, screen.y / scale} : screen;
}

Canvas::LaidOutFor Canvas::Current(Vec2 screen) const {
  // The settings are public fields that change without notice, so comparing this snapshot is how
  // Layout notices. A new setting that affects screen layout belongs here too.
  return {.screen = screen,
          .mode = mode,
          .interface_scale = system_ ? system_->interface_scale() : 1.0f,
          .smallest_side = system_ ? system_->smallest_side() : 0.0f,
          .reference_resolution = reference_resolution,
          .match_width_or_height = match_width_or_height,
          .scaling = scaling,
          .portrait_reference = portrait_reference,
          .smallest_size = smallest_size};
}

const std::vector<Widget*>& Canvas::Layout(Vec2 screen) {
  LaidOutFor now = Current(screen);
  if (mode == CanvasMode::kScreen && !dirty_ && now == laid_out_for_) {
    // The order of the queue does not matter: a child placed before its queued parent is placed
    // again by the parent's walk, and one placed after it starts from the parent rectangle that
    // walk has just stored.
    if (moved_.empty()) return widgets_;
    // Each from where it was placed, so the result is the same as a whole layout's.
    for (RectTransform* rect : moved_)
      LayoutScreen(rect->object(), rect->placed_in_, rect->placed_scale_, false);
    moved_.clear();
    // A new pass number makes every `queued_` mark stale at once, so the places can be queued
    // again.
    ++pass_;
    ++layout_count_;
    return widgets_;
  }
  widgets_.clear();
  // Dropped without being read, since a removed RectTransform may still be listed here; the walk
  // below covers the rest.
  moved_.clear();
  ++pass_;
  dirty_ = false;
  ++layout_count_;
  laid_out_for_ = now;
  SceneObject& root = object();
  // The empty list counts as a finished layout and stays until OnActivated marks the canvas dirty.
  if (!root.active()) return widgets_;
  PixelRect whole{0.0f, 0.0f, screen.x, screen.y};
  if (mode == CanvasMode::kScreen) {
    LayoutScreen(root, whole, ScaleFor(screen), true);
    return widgets_;
  }
  if (!world) {
    if (!missing_projection_logged_)
      log::Error("World canvas '{}' has no projection to the screen; it is not drawn", root.name());
    missing_projection_logged_ = true;
    return widgets_;
  }
  // The root's own widgets fill the screen at scale 1; only the objects below it follow world
  // positions.
  PlaceWidgets(root, whole, 1.0f, true);
  for (SceneObject* child : root.children()) LayoutWorld(*child, screen, {}, true);
  return widgets_;
}

void Canvas::LayoutScreen(SceneObject& object, const PixelRect& parent, float scale, bool collect) {
  PixelRect rect = parent;
  // The root skips these checks, so a RectTransform on it has no effect.
  if (&object != &this->object()) {
    if (!object.active() || IsOtherCanvas(object)) return;
    if (auto* placement = object.GetComponent<RectTransform>()) {
      placement->canvas_.Set(*this);
      placement->placed_in_ = parent;
      placement->placed_scale_ = scale;
      rect = placement->Place(parent, scale);
    }
  }
  PlaceWidgets(object, rect, scale, collect);
  for (SceneObject* child : object.children()) LayoutScreen(*child, rect, scale, collect);
}

void Canvas::LayoutWorld(SceneObject& object, Vec2 screen, Vec2 shift, bool top) {
  if (!object.active() || IsOtherCanvas(object)) return;
  // Without a RectTransform, the defaults of one.
  Vec2 own_size{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};
  if (auto* placement = object.GetComponent<RectTransform>()) {
    placement->canvas_.Set(*this);
    own_size = placement->size();
    pivot = placement->pivot();
  }
  Vec2 world_scale = object.scale();
  float pixels_per_unit = world.pixels_per_unit();
  float scale = std::abs(world_scale.y) * pixels_per_unit;
  // Absolute values keep the size positive for an object mirrored by a negative scale.
  Vec2 size{own_size.x * std::abs(world_scale.x) * pixels_per_unit, own_size.y * scale};
  Vec2 at = world.to_screen(object.position());
  // The pivot lands on the object's position: 100 wide with pivot 0.5 at x 300 starts at 250.
  PixelRect rect{at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
  // On a screen 800 wide, a rectangle 100 wide at x 750 gets a shift of 700 - 750 = -50, and its
  // children receive the same shift, so the group stays together.
  if (top && keep_on_screen) {
    // Into the screen, the left and lower edges winning where it is wider than the screen.
    shift.x = std::max(0.0f, std::min(rect.x, screen.x - rect.width)) - rect.x;
    shift.y = std::max(0.0f, std::min(rect.y, screen.y - rect.height)) - rect.y;
  }
  rect.x += shift.x;
  rect.y += shift.y;
  PlaceWidgets(object, rect, scale, true);
  for (SceneObject* child : object.children()) LayoutWorld(*child, screen, shift, false);
}

void Canvas::PlaceWidgets(SceneObject& object, const PixelRect& rect, float scale, bool collect) {
  // GetComponents appends, so this object's widgets start at `first`; cutting back to it
  // afterwards leaves the drawing list as it was when only moving.
  size_t first = widgets_.size();
  object.GetComponents(widgets_);
  for (size_t i = first; i < widgets_.size(); ++i) {
    Widget& widget = *widgets_[i];
    widget.Place(rect, scale);
    widget.canvas_.Set(*this);
  }
  if (!collect) widgets_.resize(first);
}

void Canvas::MarkMoved(RectTransform& rect) {
  // A whole layout is coming anyway; a world canvas always lays out whole; the root's place
  // is the screen; a hidden object moves nothing on the screen and is placed when shown.
  if (dirty_ || mode != CanvasMode::kScreen || rect.queued_ == pass_ ||
      &rect.object() == &object() || !rect.object().active())
    return;
  rect.queued_ = pass_;
  moved_.push_back(&rect);
}

bool Canvas::IsOtherCanvas(const SceneObject& object) const {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas != this;
}

void Canvas::OnActivated() {
  MarkAllDirty();
}

void Canvas::OnDeactivated() {
  MarkAllDirty();
}

void Canvas::MarkAllDirty() {
  if (system_) system_->MarkAllDirty();
}

}  // namespace engine
