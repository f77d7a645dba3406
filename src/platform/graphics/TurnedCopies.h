#pragma once

#include "platform/graphics/Texture.h"

struct SDL_Renderer;

namespace engine {

// The software renderer turns and mirrors a picture pixel by pixel into fresh surfaces on every
// draw; these copies are made once (with the renderer's own smooth turn, so they look the same)
// and then drawn as plain copies. A picture keeps its most recently used copies, up to kKept; a
// copy made past them takes the place, and the texture, of the least recently used one.
class TurnedCopies {
 public:
  static constexpr size_t kKept = 48;

  explicit TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The copy of `source` turned by `degrees` about the pivot (source pixels, top left origin)
  // and mirrored by `flips` (SDL_RendererFlip bits); nullptr when none can be made.
  const Texture::Turned* Get(Texture& source, int degrees, int flips, int pivot_x, int pivot_y);

 private:
  // Makes `turned`'s copy of `source` as its turn says, in its texture when it has one.
  void Make(Texture& source, Texture::Turned& turned);

  SDL_Renderer* renderer_;
  unsigned long long draws_ = 0;
};

}  // namespace engine
