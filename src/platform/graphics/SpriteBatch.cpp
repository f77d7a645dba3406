#include "platform/graphics/SpriteBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/graphics/Texture.h"

namespace engine {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

void SpriteBatch::set_enabled(bool enabled) {
  Flush();
  enabled_ = enabled;
  // Room for a battle's longest runs from the start, so that a run longer than any before does
  // not grow the buffers in the middle of one.
  constexpr size_t kQuadsAhead = 512;
  if (enabled && vertices_.capacity() < 4 * kQuadsAhead) {
    vertices_.reserve(4 * kQuadsAhead);
    indices_.reserve(6 * kQuadsAhead);
  }
}

void SpriteBatch::Add(const Texture& texture, const Placement& placement, Rgba8 tint) {
  SDL_Texture* sdl = texture.get();
  if (!sdl || texture.width() < 1 || texture.height() < 1) return;
  const PixelBox& visible = texture.visible();
  if (visible.empty()) return;
  bool blend = !texture.opaque() || tint.a < 255;
  if (sdl != texture_ || blend != blend_) {
    Flush();
    texture_ = sdl;
    blend_ = blend;
  }
  // The part sent, in the picture's pixels: what is visible, and one pixel round it.
  int left = std::max(visible.x - 1, 0);
  int top = std::max(visible.y - 1, 0);
  int right = std::min(visible.right() + 1, texture.width());
  int bottom = std::min(visible.bottom() + 1, texture.height());
  auto width = static_cast<float>(texture.width());
  auto height = static_cast<float>(texture.height());
  // Its edges as shares of the rectangle, mirrored as asked.
  float share_left = static_cast<float>(left) / width;
  float share_right = static_cast<float>(right) / width;
  float share_top = static_cast<float>(top) / height;
  float share_bottom = static_cast<float>(bottom) / height;
  if (placement.flip_x) {
    share_left = 1.0f - share_left;
    share_right = 1.0f - share_right;
  }
  if (placement.flip_y) {
    share_top = 1.0f - share_top;
    share_bottom = 1.0f - share_bottom;
  }
  // As SDL's copy maps a source rectangle: its edges over the texture's size.
  const PixelBox& region = texture.region();
  auto texture_width = static_cast<float>(texture.texture_width());
  auto texture_height = static_cast<float>(texture.texture_height());
  float u0 = static_cast<float>(region.x + left) / texture_width;
  float u1 = static_cast<float>(region.x + right) / texture_width;
  float v0 = static_cast<float>(region.y + top) / texture_height;
  float v1 = static_cast<float>(region.y + bottom) / texture_height;

  const Placement& at = placement;
  float sine = 0.0f;
  float cosine = 1.0f;
  if (at.degrees != 0.0f) {
    float radians = at.degrees * (3.14159265358979f / 180.0f);
    sine = std::sin(radians);
    cosine = std::cos(radians);
  }
  // Unturned, a corner is where a copy puts it; turned, it turns about the pivot.
  auto corner = [&](float share_x, float share_y, float u, float v) {
    if (at.degrees == 0.0f)
      return Vertex{at.x + share_x * at.width, at.y + share_y * at.height, tint, u, v};
    float dx = share_x * at.width - at.pivot.x;
    float dy = share_y * at.height - at.pivot.y;
    return Vertex{at.x + at.pivot.x + dx * cosine - dy * sine,
                  at.y + at.pivot.y + dx * sine + dy * cosine, tint, u, v};
  };
  vertices_.push_back(corner(share_left, share_top, u0, v0));
  vertices_.push_back(corner(share_right, share_top, u1, v0));
  vertices_.push_back(corner(share_right, share_bottom, u1, v1));
  vertices_.push_back(corner(share_left, share_bottom, u0, v1));
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  size_t quads = vertices_.size() / 4;
  for (size_t quad = indices_.size() / 6; quad < quads; ++quad) {
    int first = static_cast<int>(quad * 4);
    for (int corner : {0, 1, 2, 2, 3, 0}) indices_.push_back(first + corner);
  }
  // The vertices carry the tint; the texture's own must not tint them again.
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_SetTextureBlendMode(texture_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  constexpr int kStride = sizeof(Vertex);
  const Vertex& first = vertices_.front();
  SDL_RenderGeometryRaw(renderer_, texture_, &first.x, kStride,
                        reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.u,
                        kStride, static_cast<int>(vertices_.size()), indices_.data(),
                        static_cast<int>(quads * 6), sizeof(int));
  ++draw_calls_;
  vertices_.clear();
}

}  // namespace engine
