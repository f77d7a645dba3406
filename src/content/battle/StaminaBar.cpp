#include "content/battle/StaminaBar.h"

#include "content/Ui.h"
#include "game/combat/Shoot.h"
#include "platform/ui/Slider.h"

namespace gatehold::content {

namespace {
// The trough's picture and the fill laid 4 px inside it.
constexpr engine::Vec2 kBarSize{400.0f, 40.0f};
constexpr float kFillInset = 4.0f;
constexpr engine::Vec2 kFromTop{80.0f, -24.0f};  // right of centre, clear of the diamonds at 4:3
}  // namespace

engine::Slider& BuildStaminaBar(engine::Runtime& runtime, engine::SceneObject& canvas) {
  engine::SceneObject& bar =
      ui::Place(runtime, canvas, "StaminaBar", {0.5f, 1.0f}, kFromTop, kBarSize);
  auto& trough = bar.AddComponent<engine::Image>("ui/stamina_bar_back.svg");
  trough.raycast_target = false;
  auto& slider = bar.AddComponent<engine::Slider>();

  engine::SceneObject& fill = runtime.CreateObject(engine::Slider::kFillName, &bar);
  auto& rect = fill.AddComponent<engine::RectTransform>();
  rect.Stretch(kFillInset);
  auto& image = fill.AddComponent<engine::Image>("ui/stamina_bar_fill.svg", Shoot::kRecoveredFill);
  image.raycast_target = false;

  slider.set_max_value(1.0f);
  slider.set_value(1.0f);
  return slider;
}

}  // namespace gatehold::content
