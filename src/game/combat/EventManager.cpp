#include "game/combat/EventManager.h"

#include "game/combat/Shoot.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace gatehold {

void EventManager::OnCreated() {
  if (!instance) {
    instance = engine::HandleOf(*this);
    runtime().SurviveSceneChanges(object());
  } else if (instance.get() != this) {
    runtime().Remove(object());
    return;
  }
  input_ = runtime().FindSystem<engine::Input>();
  if (!input_) engine::log::Error("EventManager does nothing: the runtime has no Input");
}

bool EventManager::InAimingArea(engine::Vec2 pixel) const {
  if (!input_) return false;
  engine::Vec2 screen = input_->screen_size();
  return pixel.x < kAimingShare * screen.x && pixel.y < kAimingShare * screen.y;
}

void EventManager::OnFrame() {
  if (!input_) return;
  // The keys come before the clock test, so they throw while the game stands still too.
  ServeKey(engine::Key::kC, kKeyC);
  ServeKey(engine::Key::kX, kKeyX);
  ServeKey(engine::Key::kZ, kKeyZ);

  if (!(runtime().clock().time_scale() > 0.0f) || input_->touch_count() == 0) return;
  // Only the finger that has been down longest counts.
  const engine::Touch& touch = input_->GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::kBegan:
      TouchBegan(touch.position);
      break;
    case engine::TouchPhase::kEnded:
      TouchEnded(touch.position);
      break;
    case engine::TouchPhase::kMoved:
    case engine::TouchPhase::kStationary:
    case engine::TouchPhase::kCanceled:
      break;
  }
}

void EventManager::ServeKey(engine::Key key, engine::Vec2 vector) {
  if (input_->GetKeyDown(key) && !exhausted) {
    touchbeg.Raise();
    isSwipe = true;
  }
  if (input_->GetKeyUp(key)) {
    Napram = vector;
    if (!exhausted) swipe.Raise();
  }
}

void EventManager::TouchBegan(engine::Vec2 position) {
  // A touch that begins while the hero is still busy is not recorded at all.
  if (Shoot::anim_play) {
    if (InAimingArea(position)) refused.Raise();
    return;
  }
  fingerStartPos = position;
  fingerStartTime = static_cast<float>(runtime().clock().time());
  isSwipe = true;
  if (exhausted) {
    if (InAimingArea(position)) refused.Raise();
    return;
  }
  if (InAimingArea(position)) {
    isSwipe = true;
    touchbeg.Raise();
  }
}

void EventManager::TouchEnded(engine::Vec2 position) {
  engine::Vec2 d = position - fingerStartPos;
  if (d.Length() > maxSwipeDist) d = d.Normalized() * maxSwipeDist;
  float held = static_cast<float>(runtime().clock().time()) - fingerStartTime;
  if (isSwipe && held < maxSwipeTime && d.x >= 0.0f) {
    if (!exhausted) {
      if (d.Length() > minSwipeDist) {
        swipe.Raise();
      } else {
        notswipe.Raise();
      }
      isSwipe = false;
    }
    // Stored after the event: handlers must not read it, the throw animation does later.
    Napram = d;
    return;
  }
  notswipe.Raise();
  isSwipe = false;
}

}  // namespace gatehold
