#pragma once

#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/SceneObject.h"

namespace gatehold {

// Keeps its object through every later scene change: the loading picture that covers the
// switch from the menu to the battle. Only one lives: each load of the menu scene makes a copy,
// and a copy that finds one already surviving removes itself, so going back and forth between
// menu and battle leaves exactly one.
//
// Its `picture` is hidden again once the next scene has been built, where that scene's own
// load screen takes over.
class LoadingScreen : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<LoadingScreen> instance;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  engine::Handle<engine::SceneObject> picture;  // setting: shown while a scene loads

  void OnCreated() override;
  void OnFrame() override;

  // The surviving loading picture (empty when there is none).
  static engine::Handle<engine::SceneObject> Picture(engine::Runtime& runtime);

 private:
  int shown_in_scene_ = -1;
};

}  // namespace gatehold
