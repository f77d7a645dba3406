/*
 * Builds one object holding a looping player and the controller that works it through a handle,
 * then gives the controller its menu and battle clips.
 */
#include "content/Music.h"

#include "content/sounds/SoundBank.h"
#include "game/audio/BackgroundMusic_Controller.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"

namespace gatehold::content {

engine::SceneObject& BuildMusicBackground(engine::Runtime& runtime) {
  engine::SceneObject& object = runtime.CreateObject("Music_Background");
  auto& player = object.AddComponent<engine::AudioPlayer>();
  player.set_loop(true);
  player.set_volume(0.55f);
  player.group = engine::AudioGroup::kMusic;  // the options' music volume
  auto& controller = object.AddComponent<BackgroundMusic_Controller>();
  controller.me = engine::HandleOf(player);
  // Without an audio system the object is still built, and the controller's clips stay as they
  // were created.
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>()) {
    controller.MenuScene_Music = audio->FindClip(clip::kMusicMenu);
    controller.GamePlay_Music = audio->FindClip(clip::kMusicBattle);
  }
  return object;
}

}  // namespace gatehold::content
