/*
 * Destroys the page's texture and clears the pointer, so that releasing twice, as when the
 * destructor follows an early Release, does nothing more.
 */
#include "platform/graphics/AtlasPage.h"

#include <SDL.h>

namespace engine {

void AtlasPage::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

}  // namespace engine
