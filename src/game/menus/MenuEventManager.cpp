#include "game/menus/MenuEventManager.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace gatehold {

void MenuEventManager::OnCreated() {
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
  if (touch.phase == engine::TouchPhase::kBegan) {
    fingerStartPos = touch.position;
    fingerStartTime = now;
    isSwipe = true;
    return;
  }
  if (touch.phase != engine::TouchPhase::kEnded) return;
  engine::Vec2 d = touch.position - fingerStartPos;
  if (std::abs(d.x) < std::abs(d.y)) return;
  if (!isSwipe) return;
  if (now - fingerStartTime >= maxSwipeTime) return;
  if (std::hypot(d.x, d.y) <= minSwipeDist) return;
  if (d.x > 0.0f) {
    swipe_right.Raise();
  } else {
    swipe_left.Raise();
  }
}

}  // namespace gatehold
