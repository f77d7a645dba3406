#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gatehold {

// The gate that covers the opening of a battle entered from the menu: it holds the game clock
// until its opening animation calls GateOpen.
class LoadScreen : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> LoadScreenObj;  // setting: the gate with its animation

  void OnCreated() override;
  void OnFirstFrame() override;
  void GateOpen();
};

}  // namespace gatehold
