#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gatehold {

// The sound switch of the menu: two buttons write "Sound_State" and tell the music manager.
class SoundController : public engine::Component {
 public:
  // Settings: the switch's displays for sound on and for sound off.
  engine::Handle<engine::SceneObject> Sound_ON;
  engine::Handle<engine::SceneObject> Sound_OFF;
  std::string state = "ON";

  void OnCreated() override;
  void OnFirstFrame() override;

  void Set_ON();
  void Set_OFF();
};

}  // namespace gatehold
