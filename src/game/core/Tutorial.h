#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

namespace gatehold {

// Shows a fresh player how to throw, once per player record, half a second into the first
// battle; the clock stands still until it is closed.
class Tutorial : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> tut;
  std::shared_ptr<const engine::AudioClip> button_sound;

  void OnFirstFrame() override;
  void CloseTutorial();

 private:
  engine::Task ShowTutorial();
};

}  // namespace gatehold
