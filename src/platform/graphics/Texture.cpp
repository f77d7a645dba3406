/*
 * Destroys or swaps the SDL textures a picture owns, turned copies included; a shared atlas page
 * only loses this picture's reference.
 */
#include "platform/graphics/Texture.h"

#include <SDL.h>

namespace engine {

void Texture::Replace(SDL_Texture* texture, int width, int height) {
  for (Turned& turned : turned_) {
    if (turned.copy) SDL_DestroyTexture(turned.copy);
    turned = Turned{};
    turned.degrees = kNoTurn;
  }
  // When handed the texture already held, destroying it would leave texture_ dangling.
  if (texture_ && texture_ != texture) SDL_DestroyTexture(texture_);
  texture_ = texture;
  page_.reset();
  width_ = width;
  height_ = height;
  region_ = {0, 0, width, height};
  visible_ = {0, 0, width, height};
  opaque_ = false;
  opaque_core_ = {};
}

void Texture::Release() {
  for (Turned& turned : turned_)
    if (turned.copy) SDL_DestroyTexture(turned.copy);
  turned_.clear();
  if (texture_) SDL_DestroyTexture(texture_);
  // Nulled so that the destructor's Release, after an explicit one, destroys nothing twice.
  texture_ = nullptr;
  page_.reset();
}

}  // namespace engine
