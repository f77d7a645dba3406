#include "platform/audio/MixerLibrary.h"

#include <SDL_loadso.h>

#include <fmt/format.h>

#include <type_traits>

namespace engine {

#ifdef __EMSCRIPTEN__

std::optional<MixerLibrary> MixerLibrary::Load(std::string& /*why_not*/) {
  MixerLibrary mixer;
  mixer.OpenAudioDevice = Mix_OpenAudioDevice;
  mixer.QuerySpec = Mix_QuerySpec;
  mixer.CloseAudio = Mix_CloseAudio;
  mixer.AllocateChannels = Mix_AllocateChannels;
  mixer.QuickLoad_RAW = Mix_QuickLoad_RAW;
  mixer.FreeChunk = Mix_FreeChunk;
  mixer.PlayChannel = Mix_PlayChannel;
  mixer.HaltChannel = Mix_HaltChannel;
  mixer.Pause = Mix_Pause;
  mixer.Resume = Mix_Resume;
  mixer.Volume = Mix_Volume;
  mixer.Playing = Mix_Playing;
  return mixer;
}

#else

namespace {

// Fills the table from `find`, which gives a function's address by name (nullptr when missing);
// the first name missing, or empty.
template <typename Find>
std::string Fill(MixerLibrary& mixer, Find&& find) {
  std::string missing;
  auto take = [&](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)> >(find(name));
    if (!function && missing.empty()) missing = name;
  };
  take("Mix_OpenAudioDevice", mixer.OpenAudioDevice);
  take("Mix_QuerySpec", mixer.QuerySpec);
  take("Mix_CloseAudio", mixer.CloseAudio);
  take("Mix_AllocateChannels", mixer.AllocateChannels);
  take("Mix_QuickLoad_RAW", mixer.QuickLoad_RAW);
  take("Mix_FreeChunk", mixer.FreeChunk);
  take("Mix_PlayChannel", mixer.PlayChannel);
  take("Mix_HaltChannel", mixer.HaltChannel);
  take("Mix_Pause", mixer.Pause);
  take("Mix_Resume", mixer.Resume);
  take("Mix_Volume", mixer.Volume);
  take("Mix_Playing", mixer.Playing);
  return missing;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::Load(std::string& why_not) {
  void* library = SDL_LoadObject(GATEHOLD_MIXER_LIBRARY);
  if (!library) {
    why_not = fmt::format("cannot load {}: {}", GATEHOLD_MIXER_LIBRARY, SDL_GetError());
    return std::nullopt;
  }
  MixerLibrary mixer;
  std::string missing =
      Fill(mixer, [library](const char* name) { return SDL_LoadFunction(library, name); });
  if (!missing.empty()) {
    why_not = fmt::format("{} has no {}", GATEHOLD_MIXER_LIBRARY, missing);
    return std::nullopt;
  }
  return mixer;
}

#endif

}  // namespace engine
