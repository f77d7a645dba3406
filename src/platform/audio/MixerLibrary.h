#pragma once

#include <optional>
#include <string>

#include <SDL_mixer.h>

namespace engine {

// The SDL2_mixer functions the mixer backend calls, from the library loaded when a sound device
// is first opened rather than at the program's start: with its decoders it brings some twenty
// shared libraries, whose loading a run without sound (headless, most tests) need not pay. Once
// loaded it stays for the life of the process, as a linked library does. In the browser it is
// linked in, and these are its functions themselves.
struct MixerLibrary {
  // The functions, or nothing with the reason in `why_not`.
  static std::optional<MixerLibrary> Load(std::string& why_not);

  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
};

}  // namespace engine
