/*
 * Builds a canvas that carries LoadingScreen and, under it, a hidden picture made of two gate
 * wings that meet in the middle. The component sits on the canvas rather than on the picture, so
 * hiding the picture leaves it active.
 */
#include "content/menu/LoadPicture.h"

#include "content/Ui.h"
#include "game/core/LoadingScreen.h"

namespace gatehold::content::menu {

engine::SceneObject& BuildLoadPicture(engine::Runtime& runtime) {
  engine::SceneObject& canvas = ui::ScreenCanvas(runtime, "LoadingScreen", 150);
  auto& loading = canvas.AddComponent<LoadingScreen>();
  engine::SceneObject& picture = runtime.CreateObject("LoadPicture", &canvas);
  picture.AddComponent<engine::RectTransform>().Stretch();
  const struct {
    const char* name;
    float from;
    const char* art;
  } wings[] = {{"GateLeft", 0.0f, "ui/gate_left.svg"}, {"GateRight", 0.5f, "ui/gate_right.svg"}};
  // The anchors give each wing half the width at any aspect: 0 to 0.5 and 0.5 to 1.
  for (const auto& wing : wings) {
    engine::SceneObject& half = runtime.CreateObject(wing.name, &picture);
    auto& rect = half.AddComponent<engine::RectTransform>();
    rect.set_anchor_min({wing.from, 0.0f});
    rect.set_anchor_max({wing.from + 0.5f, 1.0f});
    // Added to the anchored span: two units more width, so the wings overlap at the seam.
    rect.set_size({2.0f, 0.0f});
    half.AddComponent<engine::Image>(wing.art);
  }
  picture.SetActive(false);
  loading.picture = engine::HandleOf(picture);
  return picture;
}

}  // namespace gatehold::content::menu
