#pragma once

#include <memory>

#include "game/audio/MusicManager.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

namespace gatehold {

// The menus' clicks go through the music manager, which plays them only while sound is on.
inline void PlayMenuSound(engine::Runtime& runtime,
                          const std::shared_ptr<const engine::AudioClip>& clip) {
  if (MusicManager* music = MusicManager::Of(runtime).instance.get()) music->PlayMusic(clip);
}

// Shows one screen object or hides it; an empty setting does nothing.
inline void Show(const engine::Handle<engine::SceneObject>& screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

}  // namespace gatehold
