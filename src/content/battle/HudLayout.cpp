/*
 * Places the stamina bar, the speed button and the boss's banner from one number, the canvas's
 * width in reference pixels. The three Place functions are pure arithmetic, and the banner's calls
 * the other two so as to stay below both. Apply runs every frame but moves things only when the
 * screen size or the scale has changed, or when the bar has yet to be found.
 */
#include "content/battle/HudLayout.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::content {

// At 1280 wide the gap is 1280 - 450 - 200 - 40 = 590, so the bar keeps its 400 and starts at x =
// 565, y = -28. At 560 the gap is negative and the bar goes to its own row at (20, -100).
HudLayout::BarPlace HudLayout::PlaceBar(float canvas_width) {
  float gap = canvas_width - kBandRight - kButtonsWidth - 2.0f * kMargin;
  if (gap >= kNarrowestBar) {
    // In the top row, centred between the band and the buttons, level with the band's middle.
    float width = std::min(kBarSize.x, gap);
    float band_middle = 0.5f * (kBandBottom + 10.0f);
    return {{kBandRight + kMargin + 0.5f * (gap - width), -(band_middle - 0.5f * kBarSize.y)},
            width};
  }
  float width = std::min(kBarSize.x, canvas_width - 2.0f * kMargin);
  // A canvas narrower than the two margins would give a negative width, so it stops at 0.
  return {{kMargin, -(kBandBottom + 14.0f)}, std::max(width, 0.0f)};
}

engine::Vec2 HudLayout::PlaceSpeedButton(float canvas_width) {
  if (canvas_width >= kBandRight + kButtonsWidth) return {-116.0f, -16.0f};
  return {-20.0f, -112.0f};
}

engine::Vec2 HudLayout::PlaceBossBanner(float canvas_width) {
  constexpr float kGap = 12.0f;
  // Under the lowest of the band, the stamina bar and the game speed's button.
  float lowest = kBandBottom;
  BarPlace bar = PlaceBar(canvas_width);
  // Offsets count downwards as negative, hence the minus signs. At 1280 the bar ends at 68 and the
  // button at 100, so the banner goes to -112; at 560 they end at 140 and 196, and it goes to
  // -208.
  lowest = std::max(lowest, -bar.offset.y + kBarSize.y);
  lowest = std::max(lowest, -PlaceSpeedButton(canvas_width).y + kSpeedButtonSize);
  return {0.0f, -(lowest + kGap)};
}

void HudLayout::Apply() {
  if (!input_) input_ = runtime().FindSystem<engine::Input>();
  if (!canvas_) canvas_ = engine::HandleOf(object().GetComponent<engine::Canvas>());
  engine::Canvas* canvas = canvas_.get();
  if (!input_ || !canvas) return;
  engine::Vec2 screen = input_->screen_size();
  // The player's interface size changes the scale on the same screen.
  float scale = canvas->ScaleFor(screen);
  // `bar_` is part of the test so that a bar which is missing or has been destroyed is looked up
  // again even on an unchanged screen.
  if (screen == laid_out_for_ && scale == laid_out_scale_ && bar_) return;
  if (!bar_) {
    engine::SceneObject* bar = object().FindChild("StaminaBar");
    if (!bar) return;
    bar_ = engine::HandleOf(bar->GetComponent<engine::RectTransform>());
    if (!bar_) return;
  }
  if (!speed_) {
    if (engine::SceneObject* speed = object().FindChild("SpeedControl"))
      speed_ = engine::HandleOf(speed->GetComponent<engine::RectTransform>());
  }
  if (!banner_) {
    if (engine::SceneObject* banner = object().FindChild("BossBanner"))
      banner_ = engine::HandleOf(banner->GetComponent<engine::RectTransform>());
  }
  // Remembered only once the bar is found; set any earlier, it would record a layout that was
  // never made. The button and the banner are optional, but should exist by the time the bar does,
  // since an unchanged screen is not laid out again.
  laid_out_for_ = screen;
  laid_out_scale_ = scale;
  float width = scale > 0.0f ? screen.x / scale : screen.x;
  if (speed_) speed_->set_offset(PlaceSpeedButton(width));
  if (banner_) banner_->set_offset(PlaceBossBanner(width));
  BarPlace place = PlaceBar(width);
  engine::RectTransform& rect = *bar_;
  rect.set_point({0.0f, 1.0f});
  rect.set_offset(place.offset);
  rect.set_size({place.width, kBarSize.y});
}

}  // namespace gatehold::content
