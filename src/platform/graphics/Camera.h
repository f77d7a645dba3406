#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"

namespace engine {

class Graphics;
class Input;

// Where on the screen a camera draws, in fractions of the screen: x and y of the lower left
// corner (y from the bottom), width and height. Parts outside the screen are clipped.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// An orthographic camera at its object's position. It shows `orthographic_size` world units
// above and below its centre; its aspect follows its viewport's size in pixels. Active cameras
// draw in order of depth (lower first), each the sprites its culling mask sees. What it sees is
// measured on the input's screen, the one the game is played on: that follows the window, but
// a battle played again from its recording keeps the screen it was recorded on whatever the
// window is, so that it comes out the same.
class Camera : public Component {
 public:
  float orthographic_size = 5.0f;  // half the visible height, in world units
  ViewportRect viewport;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  bool clears = true;  // fills its viewport with the background before drawing
  int depth = 0;
  uint32_t culling_mask = 0xffffffffu;  // bit n set: sees sprites on layer n

  ~Camera() override;

  void OnCreated() override;

  Vec2 position() const;
  // The viewport in pixels (origin lower left), clipped to the screen; empty when off it.
  PixelRect pixel_rect() const;
  PixelRect PixelRectFor(Vec2 screen_size) const;
  // Viewport width over height in pixels; 1 while the viewport is empty.
  float aspect() const;
  // Pixels per world unit; 0 while the viewport is empty.
  float pixels_per_unit() const;
  // Half the visible width and height in world units.
  Vec2 half_extent() const;

  // Between world units and screen pixels (origin lower left).
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 pixel) const;

  // The order among cameras of equal depth: the order they were made in.
  unsigned long long sequence() const { return sequence_; }

 private:
  friend class Graphics;

  Vec2 screen_size() const;

  Graphics* graphics_ = nullptr;
  const Input* input_ = nullptr;
  unsigned long long sequence_ = 0;
};

}  // namespace engine
