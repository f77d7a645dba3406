#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gatehold {

// Draws the battle's background at random: autumn and summer two times in five, winter once.
class GameScene_background : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> background;

  void OnFirstFrame() override { Choose_Background(); }
  void Choose_Background();
};

}  // namespace gatehold
