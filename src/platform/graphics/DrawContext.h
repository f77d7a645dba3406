#pragma once

#include <string>
#include <string_view>

#include "platform/Vec2.h"

namespace engine {

class PictureBinding;

// A rectangle in screen pixels, origin at the lower left, y growing upwards.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

enum class TextAlign { kLeft, kCenter, kRight };

// What the interface draws with, in screen pixels (origin lower left). The graphics system
// implements it over the window's renderer; pictures are resource paths under assets/
// ("ui/button.svg"), rasterised at the size they are drawn and cached.
class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // The drawable size in pixels.
  virtual Vec2 size() const = 0;

  virtual void FillRect(const PixelRect& rect, Color color) = 0;
  virtual void DrawPicture(std::string_view path, const PixelRect& where, Color tint,
                           float rotation_degrees = 0.0f, bool flip_x = false) = 0;
  // The picture's own width over height (1 for a missing picture).
  virtual float PictureAspect(std::string_view path) = 0;
  // The same for a holder that draws its picture every frame: `binding` keeps what it last
  // found of `path` and its raster, so while they stay the same no name is looked up.
  virtual void DrawBoundPicture(PictureBinding& /*binding*/, const std::string& path,
                                const PixelRect& where, Color tint) {
    DrawPicture(path, where, tint);
  }
  virtual float BoundPictureAspect(PictureBinding& /*binding*/, const std::string& path) {
    return PictureAspect(path);
  }
  // Text in the game's font, `font_pixels` high, vertically centred in `box`.
  virtual void DrawText(std::string_view text, const PixelRect& box, float font_pixels,
                        TextAlign align, Color color) = 0;
  virtual Vec2 MeasureText(std::string_view text, float font_pixels) = 0;
};

// Something drawn over the world in screen space, after every camera: the widgets' canvases
// and the immediate-mode GUI pass.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual void DrawScreen(DrawContext& context) = 0;
};

}  // namespace engine
