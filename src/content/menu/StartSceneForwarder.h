#pragma once

#include "platform/Component.h"
#include "platform/LateFiles.h"
#include "platform/Runtime.h"

namespace gatehold::content {

// Goes on from the menu scene to the scene the program was asked to start in, once every file
// is there (a web page may still be fetching the battle's pictures).
class StartSceneForwarder : public engine::Component {
 public:
  int scene = 0;

  void OnFirstFrame() override {
    if (scene == runtime().current_scene()) return;
    if (engine::LateFilesArrived()) {
      runtime().LoadScene(scene);
    } else {
      waiting_ = true;
    }
  }
  void OnFrame() override {
    if (!waiting_ || !engine::LateFilesArrived()) return;
    waiting_ = false;
    runtime().LoadScene(scene);
  }

 private:
  bool waiting_ = false;
};

}  // namespace gatehold::content
