#include "platform/graphics/SpriteBatch.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "platform/graphics/Texture.h"

namespace engine {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

void SpriteBatch::Add(const Texture& texture, const Quad& quad, Rgba8 tint, bool flip_x,
                      bool flip_y) {
  SDL_Texture* sdl = texture.get();
  if (!sdl) return;
  if (sdl != texture_) {
    Flush();
    texture_ = sdl;
  }
  // As SDL's copy maps a source rectangle: its edges over the texture's size.
  const PixelBox& region = texture.region();
  auto texture_width = static_cast<float>(texture.texture_width());
  auto texture_height = static_cast<float>(texture.texture_height());
  float u0 = static_cast<float>(region.x) / texture_width;
  float u1 = static_cast<float>(region.x + region.width) / texture_width;
  float v0 = static_cast<float>(region.y) / texture_height;
  float v1 = static_cast<float>(region.y + region.height) / texture_height;
  if (flip_x) std::swap(u0, u1);
  if (flip_y) std::swap(v0, v1);
  vertices_.push_back({quad.top_left.x, quad.top_left.y, tint, u0, v0});
  vertices_.push_back({quad.top_right.x, quad.top_right.y, tint, u1, v0});
  vertices_.push_back({quad.bottom_right.x, quad.bottom_right.y, tint, u1, v1});
  vertices_.push_back({quad.bottom_left.x, quad.bottom_left.y, tint, u0, v1});
}

SpriteBatch::Quad SpriteBatch::Turned(float x, float y, float width, float height, float degrees,
                                      Vec2 pivot) {
  if (degrees == 0.0f) return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  float radians = degrees * (3.14159265358979f / 180.0f);
  float sine = std::sin(radians);
  float cosine = std::cos(radians);
  Vec2 centre{x + pivot.x, y + pivot.y};
  auto turn = [&](float dx, float dy) {
    return Vec2{centre.x + dx * cosine - dy * sine, centre.y + dx * sine + dy * cosine};
  };
  float left = -pivot.x;
  float top = -pivot.y;
  float right = width - pivot.x;
  float bottom = height - pivot.y;
  return {turn(left, top), turn(right, top), turn(right, bottom), turn(left, bottom)};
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
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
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
