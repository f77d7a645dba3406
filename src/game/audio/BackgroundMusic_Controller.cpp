/*
 * Picks the clip again on every frame: scene 0 gets the menu music, all others the battle music.
 */
#include "game/audio/BackgroundMusic_Controller.h"

#include "platform/Runtime.h"

namespace gatehold {

void BackgroundMusic_Controller::ChooseClip() {
  if (!me) return;
  me->set_clip(runtime().current_scene() != 0 ? GamePlay_Music : MenuScene_Music);
}

}  // namespace gatehold
