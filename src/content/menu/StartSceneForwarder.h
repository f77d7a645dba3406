#pragma once

#include "platform/Component.h"
#include "platform/Runtime.h"

namespace gatehold::content {

// Goes on from the menu scene to the scene the program was asked to start in.
class StartSceneForwarder : public engine::Component {
 public:
  int scene = 0;

  void OnFirstFrame() override {
    if (scene != runtime().current_scene()) runtime().LoadScene(scene);
  }
};

}  // namespace gatehold::content
