#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"

namespace gatehold {

// Keeps the scene's background player on the menu music or the battle music. The clip is chosen
// as soon as the object is created too, so that a music manager whose first frame comes before
// this one's finds the player ready to play.
class BackgroundMusic_Controller : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> MenuScene_Music;
  std::shared_ptr<const engine::AudioClip> GamePlay_Music;
  engine::Handle<engine::AudioPlayer> me;

  void OnCreated() override { ChooseClip(); }
  void OnFirstFrame() override { ChooseClip(); }
  void OnFrame() override { ChooseClip(); }

 private:
  void ChooseClip();
};

}  // namespace gatehold
