#include "platform/graphics/Texture.h"

#include <SDL.h>

namespace engine {

void Texture::Release() {
  turned_.clear();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  page_.reset();
}

}  // namespace engine
