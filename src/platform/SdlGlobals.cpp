/*
 * Wraps SDL's process-wide start-up, shut-down and hint calls so that each runs under one shared
 * mutex.
 */
#include "platform/SdlGlobals.h"

#include <SDL.h>

namespace engine {

std::unique_lock<std::mutex> LockSdlGlobals() {
  static std::mutex mutex;
  return std::unique_lock(mutex);
}

int InitSdlSubsystem(uint32_t flags) {
  auto lock = LockSdlGlobals();
  return SDL_InitSubSystem(flags);
}

void QuitSdlSubsystem(uint32_t flags) {
  auto lock = LockSdlGlobals();
  SDL_QuitSubSystem(flags);
}

void SetSdlHint(const char* name, const char* value) {
  auto lock = LockSdlGlobals();
  SDL_SetHint(name, value);
}

// Takes no lock, since it frees only the calling thread's own values.
void ReleaseSdlThreadData() {
  SDL_TLSCleanup();
}

}  // namespace engine
