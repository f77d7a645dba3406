#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"

namespace gatehold {

class Shoot;

// Pauses and resumes the battle, and leaves it for the menu or for a new battle. The results
// screen's buttons use it too.
class PauseMenu : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> PausneMenu;         // setting: the panel, hidden at first
  engine::Handle<engine::AudioPlayer> Background_Music;   // setting
  std::shared_ptr<const engine::AudioClip> Button_Sound;  // setting
  engine::Handle<engine::SceneObject> playerr;            // found by the tag "Player"
  engine::Handle<Shoot> hero;

  void OnFirstFrame() override;
  // A battle that loses the player's attention (focus lost, minimised, sent to the background)
  // pauses as if Pause had been pressed, without the click; only Resume goes on.
  void OnFrame() override;

  void Pause();
  void Resume();
  void MainMenu();
  void MainMenuDeath();
  void Restart();
  void clear();

 private:
  void PlayButtonSound();
  void Freeze();
};

}  // namespace gatehold
