/*
 * Fills a table of SDL2_mixer function pointers, from the linked-in functions under Emscripten and
 * otherwise from a shared library opened at run time. Both builds expand the same function list,
 * so a name added there is resolved in both.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL_loadso.h>

#include <fmt/format.h>

namespace engine {

#ifdef __EMSCRIPTEN__

std::optional<MixerLibrary> MixerLibrary::Load(std::string& /*why_not*/) {
  MixerLibrary mixer;
#define GATEHOLD_MIXER_LINKED(name) mixer.name = Mix_##name;
  GATEHOLD_MIXER_FUNCTIONS(GATEHOLD_MIXER_LINKED)
#undef GATEHOLD_MIXER_LINKED
  return mixer;
}

#else

std::optional<MixerLibrary> MixerLibrary::Load(std::string& why_not) {
  void* library = SDL_LoadObject(GATEHOLD_MIXER_LIBRARY);
  if (!library) {
    why_not = fmt::format("cannot load {}: {}", GATEHOLD_MIXER_LIBRARY, SDL_GetError());
    return std::nullopt;
  }
  MixerLibrary mixer;
  const char* missing = nullptr;
// Tries every listed function but keeps only the first missing name, which the check below reports
// as the reason for returning nothing.
#define GATEHOLD_MIXER_LOADED(name)                                                             \
  mixer.name = reinterpret_cast<decltype(mixer.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
  if (!mixer.name && !missing) missing = "Mix_" #name;
  GATEHOLD_MIXER_FUNCTIONS(GATEHOLD_MIXER_LOADED)
#undef GATEHOLD_MIXER_LOADED
  if (missing) {
    why_not = fmt::format("{} has no {}", GATEHOLD_MIXER_LIBRARY, missing);
    return std::nullopt;
  }
  return mixer;
}

#endif

}  // namespace engine
