#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics/DrawContext.h"

struct SDL_Renderer;

namespace engine {

class PictureLibrary;
class SpriteBatch;
class TextRenderer;
class Texture;

// The interface's drawing over the window's renderer: rectangles, pictures and text in screen
// pixels with the origin at the lower left. Pictures stretch to the rectangle given; a missing
// one draws the placeholder.
class ScreenPainter final : public DrawContext {
 public:
  ScreenPainter(SDL_Renderer* renderer, PictureLibrary& pictures, TextRenderer& text,
                SpriteBatch& batch)
      : renderer_(renderer), pictures_(pictures), text_(text), batch_(batch) {}

  // The screen's size for this frame's drawing.
  void BeginFrame(Vec2 size) { size_ = size; }
  // A draw begins: the pictures of the last draw stay held until this one is over, so that
  // releasing unreferenced resources between draws never drops what the interface shows.
  void BeginDraw(Vec2 size) {
    size_ = size;
    held_.swap(drawn_);
    drawn_.clear();
  }

  Vec2 size() const override { return size_; }
  void FillRect(const PixelRect& rect, Color color) override;
  void DrawPicture(std::string_view path, const PixelRect& where, Color tint,
                   float rotation_degrees = 0.0f, bool flip_x = false) override;
  float PictureAspect(std::string_view path) override;
  void DrawBoundPicture(PictureBinding& binding, const std::string& path, const PixelRect& where,
                        Color tint) override;
  float BoundPictureAspect(PictureBinding& binding, const std::string& path) override;
  void DrawText(std::string_view text, const PixelRect& box, float font_pixels, TextAlign align,
                Color color) override;
  Vec2 MeasureText(std::string_view text, float font_pixels) override;

 private:
  // `raster` (the placeholder when null) stretched over `where`.
  void Paint(const Texture* raster, const PixelRect& where, Color tint, float rotation_degrees,
             bool flip_x);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
  TextRenderer& text_;
  SpriteBatch& batch_;
  Vec2 size_;
  std::vector<std::shared_ptr<Texture>> drawn_;  // this draw's pictures
  std::vector<std::shared_ptr<Texture>> held_;   // the last draw's
};

}  // namespace engine
