#pragma once

#include "platform/Component.h"
#include "platform/Task.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"
#include "platform/ui/CanvasLink.h"

namespace engine {

// Something a canvas draws: text, an image, a button. The canvas places it (its rectangle in
// screen pixels and the pixels per reference pixel) whenever its layout changed, and draws it.
//
// Every widget has a render alpha apart from its colour: drawing multiplies the colour's alpha
// by it. CrossFadeAlpha fades it over game time, so a fade stands still while the time scale is
// 0; deactivating the object ends the fade where it is.
class Widget : public Component {
 public:
  ~Widget() override;

  // Whether touches stop at this widget: a touch on it presses the button it belongs to (itself
  // or a parent) and nothing below it.
  bool raycast_target = true;

  float GetAlpha() const { return alpha_; }
  // Sets the render alpha at once; a fade under way keeps going and overrides it next frame.
  void SetAlpha(float alpha);
  // Fades the render alpha from its current value to `target` over `seconds` of game time,
  // replacing any fade under way. On an inactive object the alpha jumps to `target`.
  void CrossFadeAlpha(float target, float seconds);
  bool fading() const { return IsTaskRunning(kFadeTask); }

  // Where the canvas placed it last.
  const PixelRect& screen_rect() const { return screen_rect_; }
  float layout_scale() const { return layout_scale_; }

  void Place(const PixelRect& rect, float scale) {
    screen_rect_ = rect;
    layout_scale_ = scale;
  }
  virtual void Draw(DrawContext& context) = 0;

  // Shown, hidden or moved, the widget changes its canvas's layout. Subclasses that override
  // these call them.
  void OnActivated() override;
  void OnDeactivated() override;
  void OnParentChanged() override;

 protected:
  Color Faded(Color color) const {
    color.a *= alpha_;
    return color;
  }

 private:
  static constexpr const char* kFadeTask = "CrossFadeAlpha";
  Task Fade(float from, float to, double start, float seconds);

  float alpha_ = 1.0f;
  PixelRect screen_rect_;
  float layout_scale_ = 1.0f;
  CanvasLink canvas_;

  friend class Canvas;
};

}  // namespace engine
