/*
 * Draws one camera's view: the background, then the sprites in the order given, then the debug
 * shapes over them, all inside a clip rectangle. Draw gathers the camera's measurements in a View
 * that DrawSprite and DrawShape use to place things. A sprite that passes the visibility tests
 * takes one of three ways: into the batch if that is enabled, as a pixel-for-pixel copy through
 * DrawAtRasterSize, or as a scaled SDL copy when the other two do not apply.
 */
#include "platform/graphics/CameraRenderer.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/PictureLibrary.h"
#include "platform/graphics/Rgba8.h"
#include "platform/graphics/Sprite.h"

namespace engine {

void CameraRenderer::Draw(const Camera& camera, Vec2 screen_size,
                          const std::vector<Sprite*>& sprites, const DebugShapes& shapes,
                          bool cleared) {
  View view;
  view.rect = camera.PixelRectFor(screen_size);
  // Written as negated comparisons so that NaN sizes are turned away too.
  if (!(view.rect.width >= 1.0f) || !(view.rect.height >= 1.0f)) return;
  if (!(camera.orthographic_size > 0.0f)) return;
  view.center = view.rect.center();
  view.eye = camera.position();
  view.pixels_per_unit = view.rect.height / (2.0f * camera.orthographic_size);
  view.screen_height = screen_size.y;
  view.culling_mask = camera.culling_mask;

  // Rounds the edges, not the sizes, so viewports that share an edge meet without gap or overlap:
  // on a screen 101 wide, halves meeting at 50.5 become 0 to 51 and 51 to 101. Top and bottom swap
  // because SDL counts y downwards.
  int left = static_cast<int>(std::lround(view.rect.x));
  int right = static_cast<int>(std::lround(view.rect.x + view.rect.width));
  int top = static_cast<int>(std::lround(screen_size.y - (view.rect.y + view.rect.height)));
  int bottom = static_cast<int>(std::lround(screen_size.y - view.rect.y));
  SDL_Rect clip{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &clip);
  if (camera.clears && !cleared) {
    Rgba8 background = ToRgba8(camera.background);
    // Without blending the fill replaces what was there, even when the background colour is partly
    // transparent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer_, &clip);
  }
  for (Sprite* sprite : sprites) DrawSprite(*sprite, view);
  // Queued sprites must go out here, while this camera's clip still holds and before the shapes
  // that lie over them.
  batch_.Flush();
  if (!shapes.shapes().empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& shape : shapes.shapes()) DrawShape(shape, view);
  }
  // The clip is renderer state and would otherwise confine whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void CameraRenderer::DrawSprite(Sprite& sprite, const View& view) {
  // The layer must be 0 to 31, since shifting a 32-bit one by any other amount is undefined.
  if (!sprite.visible || sprite.layer < 0 || sprite.layer > 31) return;
  if ((view.culling_mask & (1u << sprite.layer)) == 0) return;
  if (sprite.color.a <= 0.0f || !sprite.active()) return;
  if (sprite.picture.empty()) return;  // no picture given (yet): nothing to draw

  const SceneObject& object = sprite.object();
  const PictureLibrary::Info& info = sprite.binding().Bind(pictures_, sprite.picture);
  // A height of zero or less is derived from the picture: width 2 at aspect 4 gives height 0.5.
  float world_height = sprite.height > 0.0f ? sprite.height : sprite.width / info.aspect;
  Vec2 scale = object.scale();
  // Sizes use the scale's magnitude; its sign comes back further down as a flip.
  float pixel_width = std::fabs(sprite.width * scale.x) * view.pixels_per_unit;
  float pixel_height = std::fabs(world_height * scale.y) * view.pixels_per_unit;
  if (!(pixel_width > 0.0f) || !(pixel_height > 0.0f)) return;

  // Off the viewport even when turned: not worth a draw call.
  Vec2 anchor = view.ToSdl(object.position());
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(pixel_width) ||
      !std::isfinite(pixel_height))
    return;  // a broken transform draws nothing rather than garbage
  // Width plus height is never less than the diagonal, so it covers any rotation about a pivot
  // inside the picture. At 30 by 40 pixels a corner lies at most 50 from the pivot, and the reach
  // is 70.
  float reach = pixel_width + pixel_height;
  float view_top = view.screen_height - (view.rect.y + view.rect.height);
  if (anchor.x + reach < view.rect.x || anchor.x - reach > view.rect.x + view.rect.width ||
      anchor.y + reach < view_top || anchor.y - reach > view_top + view.rect.height)
    return;

  Texture* raster =
      sprite.binding().RasterFor(pictures_, pixel_width, pixel_height, sprite.max_raster_pixels);
  const Texture* texture = raster ? raster : &pictures_.placeholder();
  if (!texture->get()) return;

  // The inequality works as an exclusive or: a flipped sprite on an object with negative scale
  // comes out unflipped.
  bool flip_x = sprite.flip_x != (scale.x < 0.0f);
  bool flip_y = sprite.flip_y != (scale.y < 0.0f);
  // The pivot within the drawn rectangle, in SDL's top-down pixels; a flip mirrors about it.
  float pivot_x = (flip_x ? 1.0f - sprite.pivot.x : sprite.pivot.x) * pixel_width;
  // The sprite's pivot counts from the bottom and SDL from the top: at pivot.y 0.25 and 40 pixels
  // high it lies 30 pixels down, or 10 when flipped.
  float pivot_y = (flip_y ? sprite.pivot.y : 1.0f - sprite.pivot.y) * pixel_height;
  SDL_FRect where{anchor.x - pivot_x, anchor.y - pivot_y, pixel_width, pixel_height};

  // The placeholder keeps its own colours and takes just the sprite's alpha.
  Rgba8 tint = raster ? ToRgba8(sprite.color) : Rgba8{255, 255, 255, ToChannel(sprite.color.a)};
  float rotation = object.rotation();
  int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  if (batch_.enabled()) {
    // Our angles turn counter-clockwise with y up; the screen's turn clockwise with y down.
    batch_.Add(*texture,
               {where.x, where.y, where.w, where.h, -rotation, {pivot_x, pivot_y}, flip_x, flip_y},
               tint);
    return;
  }
  if (raster && pictures_.exact_sizes()) {
    bool blend = !raster->opaque() || tint.a < 255;
    // The pivot is passed as fractions, because DrawAtRasterSize applies it to the raster's size
    // instead of the wanted one.
    Placement placement{
        where.x, where.y, where.w, where.h, pivot_x / pixel_width, pivot_y / pixel_height};
    if (DrawAtRasterSize(*raster, placement, rotation, flip, blend, tint)) return;
  }
  // These settings stay on the texture after the draw, and other sprites may use the same one, so
  // they are set anew each time.
  SDL_SetTextureColorMod(texture->get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture->get(), tint.a);
  SDL_SetTextureBlendMode(texture->get(), SDL_BLENDMODE_BLEND);

  const PixelBox& region = texture->region();
  SDL_Rect from{region.x, region.y, region.width, region.height};
  if (rotation == 0.0f && !flip_x && !flip_y) {
    SDL_RenderCopyF(renderer_, texture->get(), &from, &where);
    return;
  }
  SDL_FPoint center{pivot_x, pivot_y};
  // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  SDL_RenderCopyExF(renderer_, texture->get(), &from, &where, -rotation, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

// Copies the raster at its own size, on whole pixels, so nothing is resampled. Returns false,
// before anything is drawn, when the wanted size is not near enough or no turned copy is to be
// had; the caller then falls back to the scaled copy.
bool CameraRenderer::DrawAtRasterSize(Texture& raster, const Placement& where, float rotation,
                                      int flips, bool blend, Rgba8 tint) {
  if (!PictureLibrary::NearRasterSize(raster, where.width, where.height)) return false;
  auto width = static_cast<float>(raster.width());
  auto height = static_cast<float>(raster.height());
  // The pivot stays where it was; the rectangle takes the raster's size about it.
  float pivot_x = where.pivot_u * width;
  float pivot_y = where.pivot_v * height;
  // Keeps the pivot's screen position: for x 100, width 99.6 and pivot 0.5, a raster 100 wide
  // starts at 100 + 49.8 - 50 = 99.8, which rounds to 100 below.
  float left = where.x + where.pivot_u * where.width - pivot_x;
  float top = where.y + where.pivot_v * where.height - pivot_y;

  SDL_Texture* drawn = raster.get();
  const PixelBox* visible = &raster.visible();
  const PixelBox* core = &raster.opaque_core();
  if (rotation != 0.0f || flips != 0) {
    // Turned copies are asked for in whole degrees from 0 to 359, clockwise: a rotation of 30
    // becomes -30 and then 330.
    int degrees = static_cast<int>(std::lround(-rotation)) % 360;
    if (degrees < 0) degrees += 360;
    const Texture::Turned* turned =
        turned_.Get(raster, degrees, flips, static_cast<int>(std::lround(pivot_x)),
                    static_cast<int>(std::lround(pivot_y)));
    if (!turned) return false;
    drawn = turned->copy;
    visible = &turned->visible;
    core = &turned->opaque_core;
    left += static_cast<float>(turned->left);
    top += static_cast<float>(turned->top);
    // Turning can leave corners of the copy's box uncovered, so even an opaque raster has to
    // blend; a flip alone leaves none.
    blend = blend || degrees != 0;
  }
  SDL_SetTextureColorMod(drawn, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(drawn, tint.a);
  // Only the part with anything in it: a transparent pixel costs as much here as any other.
  if (visible->empty()) return true;
  const int x = static_cast<int>(std::lround(left));
  const int y = static_cast<int>(std::lround(top));
  auto copy = [&](const PixelBox& part) {
    if (part.empty()) return;
    SDL_Rect from{part.x, part.y, part.width, part.height};
    SDL_Rect at{x + part.x, y + part.y, part.width, part.height};
    SDL_RenderCopy(renderer_, drawn, &from, &at);
  };
  // One copy does when nothing blends, when the tint's alpha makes every pixel blend, or when the
  // solid core is too small to be worth the extra copies.
  if (!blend || tint.a < 255 || core->area() < kSplitCorePixels) {
    SDL_SetTextureBlendMode(drawn, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    copy(*visible);
    return true;
  }
  // A large solid middle is copied as it is; only the rim around it blends.
  SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
  copy(*core);
  SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
  // Four strips cover the rim without overlapping, since a pixel blended twice would come out too
  // strong. With a visible box of 100 by 80 at 0,0 and a core of 70 by 50 at 10,20, they are 100
  // by 20 above, 100 by 10 below, 10 by 50 left and 20 by 50 right. Empty strips are skipped by
  // the lambda.
  copy({visible->x, visible->y, visible->width, core->y - visible->y});
  copy({visible->x, core->bottom(), visible->width, visible->bottom() - core->bottom()});
  copy({visible->x, core->y, core->x - visible->x, core->height});
  copy({core->right(), core->y, visible->right() - core->right(), core->height});
  return true;
}

void CameraRenderer::DrawShape(const DebugShapes::Shape& shape, const View& view) {
  Rgba8 color = ToRgba8(shape.color);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  switch (shape.kind) {
    case DebugShapes::Kind::kLine: {
      Vec2 from = view.ToSdl(shape.a);
      Vec2 to = view.ToSdl(shape.b);
      SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
      break;
    }
    case DebugShapes::Kind::kRect:
    case DebugShapes::Kind::kFilledRect: {
      // The shape's a is the centre and b the full size; half the height is added because world y
      // points up, while SDL wants the top left corner.
      Vec2 top_left = view.ToSdl(shape.a + Vec2{-shape.b.x * 0.5f, shape.b.y * 0.5f});
      SDL_FRect rect{top_left.x, top_left.y, std::fabs(shape.b.x) * view.pixels_per_unit,
                     std::fabs(shape.b.y) * view.pixels_per_unit};
      if (shape.kind == DebugShapes::Kind::kFilledRect) {
        SDL_RenderFillRectF(renderer_, &rect);
      } else {
        SDL_RenderDrawRectF(renderer_, &rect);
      }
      break;
    }
    case DebugShapes::Kind::kCircle: {
      constexpr int kSegments = 32;
      // One point more than there are segments: the last angle is a full turn, which brings the
      // line back to its start and closes the circle. The radius is b.x.
      std::array<SDL_FPoint, kSegments + 1> points;
      for (int i = 0; i <= kSegments; ++i) {
        float angle = static_cast<float>(i) * (2.0f * 3.14159265f / kSegments);
        Vec2 at = view.ToSdl(shape.a + Vec2{std::cos(angle), std::sin(angle)} * shape.b.x);
        points[static_cast<size_t>(i)] = {at.x, at.y};
      }
      SDL_RenderDrawLinesF(renderer_, points.data(), kSegments + 1);
      break;
    }
  }
}

}  // namespace engine
