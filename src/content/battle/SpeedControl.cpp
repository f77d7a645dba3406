/*
 * Builds the speed button in the HUD's upper right corner and puts a BattleSpeed on the button's
 * own object, so the two live together and each press calls Next.
 */
#include "content/battle/SpeedControl.h"

#include "content/Ui.h"
#include "content/battle/HudLayout.h"
#include "game/core/BattleSpeed.h"

namespace gatehold::content {

BattleSpeed& BuildSpeedControl(engine::Runtime& runtime, engine::SceneObject& hud_canvas,
                               int start_speed) {
  engine::Button& button = ui::ButtonWith(
      runtime, hud_canvas, "SpeedControl", {1, 1}, {-116, -16},
      {HudLayout::kSpeedButtonSize, HudLayout::kSpeedButtonSize}, "ui/speed.svg", "1x");
  button.font_size = 30.0f;
  button.label_color = ui::kInk;
  auto& speed = button.object().AddComponent<BattleSpeed>();
  speed.start_speed = start_speed;
  speed.button = engine::HandleOf(button);
  engine::Handle<BattleSpeed> handle = engine::HandleOf(speed);
  // Captures a handle, not a reference, and does nothing if the component is gone.
  button.AddClickHandler([handle] {
    if (handle) handle->Next();
  });
  return speed;
}

}  // namespace gatehold::content
