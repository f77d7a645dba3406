/*
 * Draws the interface's fills, pictures and text through SDL, flipping each rectangle from the
 * lower-left origin of its callers to SDL's top-left one. Pictures, bound or looked up by path,
 * end in Paint, which queues them in the batch when it is enabled and copies them straight to the
 * renderer otherwise. Fills and text bypass the batch, so they flush it first to keep the drawing
 * order. The flip uses the stored screen height, so the size must be set before anything is drawn.
 */
#include "platform/graphics/ScreenPainter.h"

#include <SDL.h>

#include "platform/graphics/PictureBinding.h"
#include "platform/graphics/PictureLibrary.h"
#include "platform/graphics/Rgba8.h"
#include "platform/graphics/SpriteBatch.h"
#include "platform/graphics/TextRenderer.h"

namespace engine {

namespace {

void Tint(SDL_Texture* texture, Rgba8 tint) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}

}  // namespace

void ScreenPainter::FillRect(const PixelRect& rect, Color color) {
  // Negated comparisons refuse a NaN size along with zero and negative ones.
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || color.a <= 0.0f) return;
  batch_.Flush();
  Rgba8 fill = ToRgba8(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
  // On a screen 720 high, a rectangle at y 10 and 30 high has its top edge at 720 - 40 = 680 for
  // SDL.
  SDL_FRect where{rect.x, size_.y - (rect.y + rect.height), rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &where);
}

void ScreenPainter::DrawPicture(std::string_view path, const PixelRect& where, Color tint,
                                float rotation_degrees, bool flip_x) {
  if (!(where.width > 0.0f) || !(where.height > 0.0f) || tint.a <= 0.0f) return;
  const PictureLibrary::Info& info = pictures_.Look(path);
  std::shared_ptr<Texture> raster;
  if (info.readable)
    raster = pictures_.Raster(path, pictures_.BucketFor(info.aspect, where.width, where.height));
  // The batch keeps only a raw texture pointer, so the raster is held here, through the next draw
  // as well. Comparing with the last entry skips immediate repeats; a later repeat just adds
  // another reference.
  if (raster && (drawn_.empty() || drawn_.back() != raster)) drawn_.push_back(raster);
  Paint(raster.get(), where, tint, rotation_degrees, flip_x);
}

void ScreenPainter::DrawBoundPicture(PictureBinding& binding, const std::string& path,
                                     const PixelRect& where, Color tint) {
  if (!(where.width > 0.0f) || !(where.height > 0.0f) || tint.a <= 0.0f) return;
  binding.Bind(pictures_, path);
  // The binding holds its raster, so it stays while the holder draws it.
  Paint(binding.BucketRaster(pictures_, where.width, where.height), where, tint, 0.0f, false);
}

float ScreenPainter::BoundPictureAspect(PictureBinding& binding, const std::string& path) {
  return binding.Bind(pictures_, path).aspect;
}

void ScreenPainter::Paint(const Texture* raster, const PixelRect& where, Color tint,
                          float rotation_degrees, bool flip_x) {
  const Texture* texture = raster ? raster : &pictures_.placeholder();
  if (!texture->get()) return;
  // The placeholder keeps its own colours and takes only the tint's alpha, so it still fades with
  // the interface.
  Rgba8 color = raster ? ToRgba8(tint) : Rgba8{255, 255, 255, ToChannel(tint.a)};
  SDL_FRect target{where.x, size_.y - (where.y + where.height), where.width, where.height};
  // Turned about the rectangle's centre, counter-clockwise as everywhere in the game.
  if (batch_.enabled()) {
    // The batch and SDL both turn clockwise, hence the negated angle here and in the copy below.
    batch_.Add(*texture,
               {target.x, target.y, target.w, target.h, -rotation_degrees,
                Vec2{target.w * 0.5f, target.h * 0.5f}, flip_x, false},
               color);
    return;
  }
  Tint(texture->get(), color);
  const PixelBox& region = texture->region();
  SDL_Rect from{region.x, region.y, region.width, region.height};
  if (rotation_degrees == 0.0f && !flip_x) {
    SDL_RenderCopyF(renderer_, texture->get(), &from, &target);
    return;
  }
  SDL_RenderCopyExF(renderer_, texture->get(), &from, &target, -rotation_degrees, nullptr,
                    flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

float ScreenPainter::PictureAspect(std::string_view path) {
  return pictures_.Aspect(path);
}

void ScreenPainter::DrawText(std::string_view text, const PixelRect& box, float font_pixels,
                             TextAlign align, Color color) {
  if (text.empty() || color.a <= 0.0f) return;
  batch_.Flush();
  TextRenderer::Line line = text_.Render(text, font_pixels);
  if (!line.texture || !line.texture->get()) return;
  float x = box.x;
  // A line wider than its box is not clipped: 120 pixels centred in 100 start 10 to the left of
  // it.
  if (align == TextAlign::kCenter) x = box.x + (box.width - line.width) * 0.5f;
  if (align == TextAlign::kRight) x = box.x + box.width - line.width;
  float y = box.y + (box.height - line.height) * 0.5f;
  Tint(line.texture->get(), ToRgba8(color));
  SDL_FRect target{x, size_.y - (y + line.height), line.width, line.height};
  SDL_RenderCopyF(renderer_, line.texture->get(), nullptr, &target);
}

Vec2 ScreenPainter::MeasureText(std::string_view text, float font_pixels) {
  return text_.Measure(text, font_pixels);
}

}  // namespace engine
