#pragma once

#include <memory>

#include "platform/graphics/Texture.h"

struct SDL_Renderer;

namespace engine {

// What a missing picture draws as: magenta and black checks with a white cross, loud enough that
// nobody mistakes it for art. nullptr when even this cannot be made (no memory).
std::unique_ptr<Texture> MakePlaceholderPicture(SDL_Renderer* renderer);

}  // namespace engine
