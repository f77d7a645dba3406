#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"
#include "platform/ui/Gui.h"

namespace engine {

class Button;
class Canvas;
class Input;
class Runtime;
class Widget;

// The widgets' service: the canvases, the presses of their buttons and the GUI pass.
//
// It is one screen layer for the graphics system: DrawScreen draws every canvas and runs the
// components' OnGui hooks with its Gui at the Gui's sort order among them (after all by default).
// In PollInput, whether or not the frame will be drawn, it lays out the screen canvases where
// something changed (and the world canvases too when a touch needs them), reads this frame's
// touches from the Input system (add Input first) and presses buttons with them; it never takes a
// touch away from the game, which sees every touch whether or not it pressed a button.
class UiSystem : public RuntimeSystem, public ScreenLayer {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  size_t canvas_count() const { return canvases_.size(); }
  // Every canvas lays out anew at its next Layout.
  void MarkAllDirty();

  Gui& gui() { return gui_; }

  // The player's interface scale: screen canvases draw everything this much larger, but never
  // so large that a canvas's shorter side falls below `smallest_side` reference pixels, the
  // least its screens are laid out for; a screen that small already gets no enlargement.
  void set_interface_scale(float scale, float smallest_side) {
    interface_scale_ = scale < 1.0f ? 1.0f : scale;
    smallest_side_ = smallest_side;
  }
  float interface_scale() const { return interface_scale_; }
  float smallest_side() const { return smallest_side_; }

  // The button a touch at `pixel` would reach on a screen of `screen` pixels (the topmost; it
  // may be not interactable), or nullptr when none is there or another widget covers it.
  Button* ButtonAt(Vec2 pixel, Vec2 screen);
  // Places every widget for a screen of this size without drawing, so that their screen
  // rectangles are current (for the autoplay and the tests, in headless runs too). Screen
  // canvases are kept current by every update anyway.
  void UpdateLayout(Vec2 screen);

  void PollInput() override;
  void EndFrame() override;
  void DrawScreen(DrawContext& context) override;

 private:
  struct Press {
    int touch = 0;
    Handle<Button> button;
  };

  // Lays out the canvases that changed; world canvases, which follow their objects, only with
  // `world_too`. The canvases' widget lists then hold until the next change.
  void Layout(Vec2 screen, bool world_too);
  // Over the canvases as the last Layout with `world_too` left them.
  Button* TopButtonAt(Vec2 pixel) const;
  Input* FindInput();
  void DrawGui(DrawContext& context);
  void FollowTouches(const Input& input);

  Runtime& runtime_;
  Input* input_ = nullptr;  // systems live as long as the runtime
  std::vector<Canvas*> canvases_;
  std::vector<Press> presses_;
  Gui gui_;
  unsigned long long next_sequence_ = 1;
  unsigned long long input_poll_seen_ = 0;
  float interface_scale_ = 1.0f;
  float smallest_side_ = 0.0f;
  bool order_warned_ = false;
  bool empty_screen_logged_ = false;
};

}  // namespace engine
