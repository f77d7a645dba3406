/*
 * Copies SDL's base path into a filesystem path before freeing the string that SDL allocated.
 */
#include "platform/ProgramFolder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace engine {

std::filesystem::path ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return std::filesystem::current_path();
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace engine
