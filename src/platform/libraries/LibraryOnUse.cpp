/*
 * Opens a shared library on construction and looks up its functions by name; the handle is never
 * unloaded.
 */
#include "platform/libraries/LibraryOnUse.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <utility>

#include "platform/Log.h"

namespace engine {

// file_ is declared before handle_, so the name is ready when the load reads it.
LibraryOnUse::LibraryOnUse(std::string file)
    : file_(std::move(file)), handle_(SDL_LoadObject(file_.c_str())) {
  if (!handle_) log::Error("Cannot load {}: {}", file_, SDL_GetError());
}

void* LibraryOnUse::Function(const char* name) const {
  if (!handle_) {
    SDL_SetError("%s is not loaded", file_.c_str());
    return nullptr;
  }
  void* function = SDL_LoadFunction(handle_, name);
  if (!function) log::Error("{} has no {}", file_, name);
  return function;
}

}  // namespace engine
