/*
 * Paints a 32 by 32 checkerboard with two crossing diagonals in memory and uploads it as a
 * texture, returning nullptr when SDL gives no surface or no texture.
 */
#include "platform/graphics/PlaceholderPicture.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::unique_ptr<Texture> MakePlaceholderPicture(SDL_Renderer* renderer) {
  constexpr int kSize = 32;
  constexpr int kCheck = 8;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < kSize; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kSize; ++x) {
      // The second diagonal lies where x + y is 31, and the slack of 1 makes each three pixels
      // wide: row 10 is white at 9 to 11 and at 20 to 22.
      bool on_cross = std::abs(x - y) <= 1 || std::abs(x - (kSize - 1 - y)) <= 1;
      bool magenta = ((x / kCheck) + (y / kCheck)) % 2 == 0;
      row[x] = on_cross ? 0xffffffffu : magenta ? 0xffff00ffu : 0xff000000u;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return std::make_unique<Texture>(texture, kSize, kSize);
}

}  // namespace engine
