#include "platform/graphics/Texture.h"

#include <SDL.h>

namespace engine {

void Texture::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

}  // namespace engine
