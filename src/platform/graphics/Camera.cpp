/*
 * Maps between world units and screen pixels for an orthographic view, and keeps the camera
 * registered with the graphics system from OnCreated until destruction. The measurements start
 * from PixelRectFor, which clips the viewport to the screen; the scale comes from that rectangle's
 * height. Both conversions use the same centre and scale, so they undo each other while the
 * viewport is not empty.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"

namespace engine {

Camera::~Camera() {
  if (graphics_) graphics_->Unregister(*this);
}

void Camera::OnCreated() {
  input_ = runtime().FindSystem<Input>();
  graphics_ = runtime().FindSystem<Graphics>();
  if (!graphics_) {
    log::Error("Camera on {}: there is no Graphics system; it draws nothing", object().name());
    return;
  }
  graphics_->Register(*this);
}

Vec2 Camera::position() const {
  return object().position();
}

Vec2 Camera::screen_size() const {
  if (input_) return input_->screen_size();
  return graphics_ ? graphics_->screen_size() : Vec2{};
}

// Clamps the edges rather than the size: x 0.75 with width 0.5 on a screen 800 wide runs from 600
// to 800, so 200 pixels remain. The negated tests also turn NaN edges into an empty size.
PixelRect Camera::PixelRectFor(Vec2 screen) const {
  float left = std::clamp(viewport.x, 0.0f, 1.0f) * screen.x;
  float right = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f) * screen.x;
  float bottom = std::clamp(viewport.y, 0.0f, 1.0f) * screen.y;
  float top = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f) * screen.y;
  if (!(right > left) || !(top > bottom)) return {left, bottom, 0.0f, 0.0f};
  return {left, bottom, right - left, top - bottom};
}

PixelRect Camera::pixel_rect() const {
  return PixelRectFor(screen_size());
}

float Camera::aspect() const {
  PixelRect rect = pixel_rect();
  return rect.width > 0.0f && rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

float Camera::pixels_per_unit() const {
  PixelRect rect = pixel_rect();
  if (!(rect.height > 0.0f) || !(orthographic_size > 0.0f)) return 0.0f;
  // The height shows twice orthographic_size: 600 pixels at size 5 give 60 pixels per unit.
  return rect.height / (2.0f * orthographic_size);
}

Vec2 Camera::half_extent() const {
  return {orthographic_size * aspect(), orthographic_size};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  PixelRect rect = pixel_rect();
  return rect.center() + (world - position()) * pixels_per_unit();
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
  float scale = pixels_per_unit();
  // An empty viewport sees nothing; every pixel maps onto the camera's own position.
  if (scale <= 0.0f) return position();
  return position() + (pixel - pixel_rect().center()) / scale;
}

}  // namespace engine
