#pragma once

#include <optional>
#include <string>

#include <SDL_mixer.h>

// The SDL2_mixer functions the mixer backend calls, each by its name without "Mix_".
#define GATEHOLD_MIXER_FUNCTIONS(X) \
  X(OpenAudioDevice)                \
  X(QuerySpec)                      \
  X(CloseAudio)                     \
  X(AllocateChannels)               \
  X(QuickLoad_RAW)                  \
  X(FreeChunk)                      \
  X(PlayChannel)                    \
  X(HaltChannel)                    \
  X(Pause)                          \
  X(Resume)                         \
  X(Volume)                         \
  X(Playing)

namespace engine {

// Those functions, from the library loaded when a sound device is first opened rather than at
// the program's start: with its decoders it brings some twenty shared libraries, whose loading
// a run without sound (headless, most tests) need not pay. Once loaded it stays for the life of
// the process, as a linked library does. In the browser it is linked in, and these are its
// functions themselves.
struct MixerLibrary {
  // The functions, or nothing with the reason in `why_not`.
  static std::optional<MixerLibrary> Load(std::string& why_not);

#define GATEHOLD_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
  GATEHOLD_MIXER_FUNCTIONS(GATEHOLD_MIXER_POINTER)
#undef GATEHOLD_MIXER_POINTER
};

}  // namespace engine
