/*
 * Finds a sound by name in the runtime's audio system, or gives null when there is no such system.
 */
#include "content/menu/MenuArt.h"

#include "platform/audio/AudioSystem.h"

namespace gatehold::content::menu {

std::shared_ptr<const engine::AudioClip> Clip(engine::Runtime& runtime, std::string_view name) {
  auto* audio = runtime.FindSystem<engine::AudioSystem>();
  return audio ? audio->FindClip(name) : nullptr;
}

}  // namespace gatehold::content::menu
