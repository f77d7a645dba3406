#include "content/ToastLine.h"

#include "content/Ui.h"
#include "game/services/Toast.h"

namespace gatehold::content {

namespace {
constexpr int kToastSortOrder = 1100;          // above the game-services panels
constexpr engine::Vec2 kPlate{600.0f, 60.0f};  // narrower than the narrowest canvas
constexpr float kFromBottom = 120.0f;          // clear of the bottom row of buttons
}  // namespace

Toast& BuildToast(engine::Runtime& runtime) {
  engine::SceneObject& canvas = ui::ScreenCanvas(runtime, "ToastCanvas", kToastSortOrder);
  auto& toast = canvas.AddComponent<Toast>();
  engine::SceneObject& plate =
      ui::Place(runtime, canvas, "Toast", {0.5f, 0.0f}, {0.0f, kFromBottom}, kPlate);
  auto& backing = plate.AddComponent<engine::Image>("", engine::Color{0.1f, 0.07f, 0.05f, 0.8f});
  backing.raycast_target = false;  // it never takes a tap from the button under it
  engine::Text& line = ui::Label(runtime, plate, "ToastLine", {0.5f, 0.5f}, {},
                                 kPlate - engine::Vec2{24.0f, 0.0f}, "", 26.0f, ui::kWhite);
  plate.SetActive(false);
  toast.panel = engine::HandleOf(plate);
  toast.backing = engine::HandleOf(backing);
  toast.line = engine::HandleOf(line);
  return toast;
}

}  // namespace gatehold::content
