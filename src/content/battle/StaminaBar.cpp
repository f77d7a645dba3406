#include "content/battle/StaminaBar.h"

#include <cmath>
#include <numbers>

#include "content/Ui.h"
#include "game/combat/EventManager.h"
#include "game/combat/Shoot.h"
#include "platform/ui/Slider.h"

namespace gatehold::content {

namespace {
// The trough's picture and the fill laid 4 px inside it.
constexpr engine::Vec2 kBarSize{400.0f, 40.0f};
constexpr float kFillInset = 4.0f;
constexpr engine::Vec2 kFromTop{80.0f, -24.0f};  // the HUD's layout moves it to fit the screen
// The stamina's icon at the bar's left end, the trough to its right.
constexpr float kIconSize = 40.0f;
constexpr float kIconGap = 4.0f;

// Shakes the bar sideways when the input refuses a touch, a short decaying wobble on real time
// (it shows at any game speed).
class RefusalShake : public engine::Component {
 public:
  static constexpr float kSeconds = 0.3f;
  static constexpr float kAmplitude = 9.0f;  // reference pixels
  static constexpr float kWobblesPerSecond = 16.0f;

  void OnFirstFrame() override {
    EventManager::Of(runtime()).refused.Subscribe(*this, &RefusalShake::Shake);
  }
  void OnFrame() override {
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - runtime().clock().unscaled_delta_time());
    float elapsed = kSeconds - left_;
    float wobble = std::sin(2.0f * std::numbers::pi_v<float> * kWobblesPerSecond * elapsed);
    if (auto* rect = object().GetComponent<engine::RectTransform>())
      rect->set_offset({kAmplitude * wobble * (left_ / kSeconds), rect->offset().y});
  }
  void Shake() { left_ = kSeconds; }

 private:
  float left_ = 0.0f;
};

}  // namespace

engine::Slider& BuildStaminaBar(engine::Runtime& runtime, engine::SceneObject& canvas) {
  engine::SceneObject& bar =
      ui::Place(runtime, canvas, "StaminaBar", {0.5f, 1.0f}, kFromTop, kBarSize);
  auto& slider = bar.AddComponent<engine::Slider>();
  ui::Picture(runtime, bar, "StaminaIcon", {0.0f, 0.5f}, {}, {kIconSize, kIconSize},
              "ui/stat_stamina.svg");
  // The trough and its fill in a body of their own, which shakes inside the bar's place.
  engine::SceneObject& body = runtime.CreateObject("StaminaBody", &bar);
  auto& body_rect = body.AddComponent<engine::RectTransform>();
  body_rect.Stretch();
  body_rect.set_pivot(
      {1.0f, body_rect.pivot().y});  // hugs the right end, leaving the icon its room
  body_rect.set_size({-(kIconSize + kIconGap), body_rect.size().y});
  body.AddComponent<engine::Image>("ui/stamina_bar_back.svg").raycast_target = false;
  body.AddComponent<RefusalShake>();

  engine::SceneObject& fill = runtime.CreateObject(engine::Slider::kFillName, &body);
  auto& rect = fill.AddComponent<engine::RectTransform>();
  rect.Stretch(kFillInset);
  auto& image = fill.AddComponent<engine::Image>("ui/stamina_bar_fill.svg", Shoot::kRecoveredFill);
  image.raycast_target = false;

  slider.set_max_value(1.0f);
  slider.set_value(1.0f);
  return slider;
}

}  // namespace gatehold::content
