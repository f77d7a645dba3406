#pragma once

#include <cstdint>
#include <mutex>

namespace engine {

// SDL keeps its subsystems' start-up counts and its hints, and SDL_ttf its count and its one
// font library, in plain variables of the process. Several runtimes may start and stop on
// several threads (and the audio device opens on a thread of its own), so every change to them
// goes through here, under one lock. Returns as SDL does: 0 when started.
int InitSdlSubsystem(uint32_t flags);
void QuitSdlSubsystem(uint32_t flags);
void SetSdlHint(const char* name, const char* value);

// SDL keeps some values per thread (its error text) and frees them only when asked: a thread of
// ours that called SDL (one that ran a runtime, say) calls this last, as SDL's own threads do.
void ReleaseSdlThreadData();

// Held around SDL_ttf's start-up and shut-down and the opening and closing of fonts. Nothing
// that takes it again may run while it is held.
std::unique_lock<std::mutex> LockSdlGlobals();

}  // namespace engine
