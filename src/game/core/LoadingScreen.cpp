/*
 * Keeps one loading picture alive across scenes through the shared instance handle, which the
 * first copy claims and later copies find taken.
 */
#include "game/core/LoadingScreen.h"

#include "platform/Runtime.h"

namespace gatehold {

void LoadingScreen::OnCreated() {
  engine::Handle<LoadingScreen>& instance = Of(runtime()).instance;
  if (instance && instance.get() != this) {
    runtime().Remove(object());
    return;
  }
  instance = engine::HandleOf(*this);
  runtime().SurviveSceneChanges(object());
}

void LoadingScreen::OnFrame() {
  if (!picture) return;
  int scene = runtime().current_scene();
  if (!picture->active_self()) {
    // While hidden, the picture's scene number keeps up; once shown, it freezes. Shown in scene 0,
    // it is hidden when the scene reads 1.
    shown_in_scene_ = scene;
    return;
  }
  if (scene != shown_in_scene_) picture->SetActive(false);
}

engine::Handle<engine::SceneObject> LoadingScreen::Picture(engine::Runtime& runtime) {
  const engine::Handle<LoadingScreen>& instance = Of(runtime).instance;
  return instance ? instance->picture : engine::Handle<engine::SceneObject>();
}

}  // namespace gatehold
