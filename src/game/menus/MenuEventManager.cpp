#include "game/menus/MenuEventManager.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace gatehold {

void MenuEventManager::OnCreated() {
  engine::Handle<MenuEventManager>& instance = Of(runtime()).instance;
  if (!instance) {
    instance = engine::HandleOf(*this);
  } else if (instance.get() != this) {
    runtime().Remove(object());
    return;
  }
  runtime().SurviveSceneChanges(object());
}

void MenuEventManager::OnFrame() {
  const auto* input = runtime().FindSystem<engine::Input>();
  if (!input || input->touches().empty()) return;
  const engine::Touch& touch = input->touches().front();
  float now = static_cast<float>(runtime().clock().time());
  // Measured in points, as the battle's swipes are, so a thumb flips a hero the same on every
  // screen; from where the finger went down, even when it moved on within the same frame.
  if (touch.phase == engine::TouchPhase::kBegan) {
    fingerStartPos = input->PointsFromPixels(touch.start_position);
    fingerStartTime = now;
    isSwipe = true;
    return;
  }
  if (touch.phase != engine::TouchPhase::kEnded) return;
  engine::Vec2 d = input->PointsFromPixels(touch.position) - fingerStartPos;
  if (std::abs(d.x) < std::abs(d.y)) return;
  if (!isSwipe) return;
  // The events' own times, where they carry them: a whole swipe may come within one frame.
  float held =
      touch.has_event_times() ? static_cast<float>(touch.event_seconds()) : now - fingerStartTime;
  if (held >= maxSwipeTime) return;
  if (std::hypot(d.x, d.y) <= minSwipeDist) return;
  if (d.x > 0.0f) {
    Of(runtime()).swipe_right.Raise();
  } else {
    Of(runtime()).swipe_left.Raise();
  }
}

}  // namespace gatehold
