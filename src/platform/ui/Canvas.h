#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"

namespace engine {

class RectTransform;
class SceneObject;
class UiSystem;
class Widget;

enum class CanvasMode {
  // Over the whole screen, scaled from the reference resolution.
  kScreen,
  // Each UI object at its world position as a camera shows it (damage numbers over enemies).
  kWorld,
};

// How a world canvas reaches the screen: world units to screen pixels (origin lower left), and
// pixels per world unit. Usually a camera's mapping.
struct WorldProjection {
  std::function<Vec2(Vec2 world)> to_screen;
  std::function<float()> pixels_per_unit;
  explicit operator bool() const { return to_screen && pixels_per_unit; }
};

// How a screen canvas turns the window's size into its scale.
enum class CanvasScaling {
  // A blend of the width and the height ratio (see `match_width_or_height`).
  kMatch,
  // The largest scale at which the whole reference resolution fits on the screen, so that a
  // layout made for it is never cut; on a screen taller than wide, `portrait_reference` is the
  // box that must fit instead (when set).
  kFitInside,
};

// The root of a tree of UI objects. It lays out and draws the widgets of its active objects in
// hierarchy order (an object's widgets in the order added, then its children in order), after
// every camera; among canvases, lower `sort_order` first, then the order they were created.
//
// Screen canvases scale with the window: sizes and offsets are given in pixels of
// `reference_resolution`, and the scale is a blend, on a logarithmic scale, of the width ratio
// (`match_width_or_height` 0) and the height ratio (1).
//
// A screen canvas lays out again only when something changed: the screen's size, the interface
// scale, its own settings, or anything under it that MarkDirty reports (an object shown or
// hidden, added, removed or moved to another parent); a RectTransform's new values move only
// its own object and what that holds (MarkMoved). A world canvas follows its objects' world
// positions, so it lays out whenever asked.
//
// The canvas joins the runtime's UiSystem when created; without one it logs an error and draws
// nothing. A canvas below another is laid out by itself, not as part of the outer one.
class Canvas : public Component {
 public:
  CanvasMode mode = CanvasMode::kScreen;
  Vec2 reference_resolution{1280.0f, 720.0f};
  float match_width_or_height = 0.5f;
  CanvasScaling scaling = CanvasScaling::kMatch;
  Vec2 portrait_reference;  // for kFitInside; zero: the reference resolution
  int sort_order = 0;
  // For kScreen: the least width and height, in reference pixels, that the interface size may
  // shrink this canvas to; 0 takes the UiSystem's smallest side. A canvas whose layout follows
  // the screen (a HUD) may allow less than a screen of fixed boards.
  Vec2 smallest_size;
  WorldProjection world;  // for kWorld
  // For kWorld: each object right under the canvas is moved, with all it holds, as far as it
  // takes to lie wholly on the screen (labels over things at the screen's edge).
  bool keep_on_screen = false;

  ~Canvas() override;

  // Screen pixels per reference pixel on a screen of this size: the blend above, times the
  // UiSystem's interface scale as far as there is room for it.
  float ScaleFor(Vec2 screen) const;
  // The screen's size in reference pixels.
  Vec2 ReferenceSizeFor(Vec2 screen) const;

  // Places every widget under the canvas for a screen of this size, unless nothing changed
  // since the last time, and gives the widgets of active objects in drawing order. The list
  // holds until the next change under the canvas.
  const std::vector<Widget*>& Layout(Vec2 screen);
  // Something under the canvas changed where its widgets go: the next Layout places them anew.
  void MarkDirty() { dirty_ = true; }
  // Only `rect`'s values changed: the next Layout places its object and what that holds anew.
  void MarkMoved(RectTransform& rect);

  unsigned long long sequence() const { return sequence_; }
  // How many times it has placed its widgets (for the tests and the benchmarks).
  unsigned long long layout_count() const { return layout_count_; }

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class UiSystem;

  // What the last layout of a screen canvas was made for.
  struct LaidOutFor {
    Vec2 screen;
    CanvasMode mode = CanvasMode::kScreen;
    float interface_scale = 0.0f;
    float smallest_side = 0.0f;
    Vec2 reference_resolution;
    float match_width_or_height = 0.0f;
    CanvasScaling scaling = CanvasScaling::kMatch;
    Vec2 portrait_reference;
    Vec2 smallest_size;
    bool operator==(const LaidOutFor&) const = default;
  };
  LaidOutFor Current(Vec2 screen) const;

  // Places `object` and what it holds inside `parent`; with `collect` their widgets join the
  // drawing list, else they only move.
  void LayoutScreen(SceneObject& object, const PixelRect& parent, float scale, bool collect);
  // `shift` moves the object's rectangle on the screen; a top object works its own out.
  void LayoutWorld(SceneObject& object, Vec2 screen, Vec2 shift, bool top);
  void PlaceWidgets(SceneObject& object, const PixelRect& rect, float scale, bool collect);
  bool IsOtherCanvas(const SceneObject& object) const;
  // Every canvas lays out again: this one's coming or going changes what the others hold.
  void MarkAllDirty();

  static constexpr size_t kReservedWidgets = 256;

  UiSystem* system_ = nullptr;
  unsigned long long sequence_ = 0;
  unsigned long long layout_count_ = 0;
  std::vector<Widget*> widgets_;  // drawing order; valid while not dirty
  // Places whose values changed since the last layout; valid while not dirty, as any removal
  // makes the canvas dirty. A place is in it when its `queued_` is `pass_`.
  std::vector<RectTransform*> moved_;
  unsigned long long pass_ = 1;
  LaidOutFor laid_out_for_;
  bool dirty_ = true;
  bool missing_projection_logged_ = false;
};

}  // namespace engine
