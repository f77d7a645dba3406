#include "game/combat/EventManager.h"

#include "game/combat/Shoot.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"
#include "platform/input/Input.h"

namespace gatehold {

void EventManager::OnCreated() {
  engine::Handle<EventManager>& instance = Of(runtime()).instance;
  if (!instance) {
    instance = engine::HandleOf(*this);
    runtime().SurviveSceneChanges(object());
  } else if (instance.get() != this) {
    runtime().Remove(object());
    return;
  }
  input_ = runtime().FindSystem<engine::Input>();
  speed_ = runtime().FindSystem<engine::SimulationSpeed>();
  if (!input_) engine::log::Error("EventManager does nothing: the runtime has no Input");
}

bool EventManager::InAimingArea(engine::Vec2 point) const {
  if (!input_) return false;
  engine::Vec2 screen = input_->screen_points();
  return point.x < kAimingShare * screen.x && point.y < kAimingShare * screen.y;
}

engine::Vec2 EventManager::SwipeVector(engine::Vec2 start, engine::Vec2 end) const {
  engine::Vec2 d = end - start;
  if (d.Length() > maxSwipeDist) d = d.Normalized() * maxSwipeDist;
  return d;
}

float EventManager::HeldSeconds(const engine::Touch& touch) const {
  if (!touch.has_event_times())
    return static_cast<float>(runtime().clock().time()) - fingerStartTime;
  // The events' own times are real seconds; the limit is in game seconds, which run faster
  // when the game plays at a higher speed.
  double game_per_real = runtime().clock().time_scale();
  if (speed_) game_per_real *= speed_->updates_per_frame();
  return static_cast<float>(touch.event_seconds() * game_per_real);
}

bool EventManager::Accepted(engine::Vec2 d, float held) const {
  return isSwipe && held < maxSwipeTime && d.x >= 0.0f;
}

bool EventManager::WouldThrow(engine::Vec2 d, float held) const {
  return Accepted(d, held) && !exhausted && d.Length() > minSwipeDist;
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
      TouchBegan(touch);
      break;
    case engine::TouchPhase::kEnded:
      TouchEnded(touch);
      break;
    case engine::TouchPhase::kMoved:
    case engine::TouchPhase::kStationary:
    case engine::TouchPhase::kCanceled:
      break;
  }
}

void EventManager::ServeKey(engine::Key key, engine::Vec2 vector) {
  if (input_->GetKeyDown(key) && !exhausted) {
    Of(runtime()).touchbeg.Raise();
    isSwipe = true;
  }
  if (input_->GetKeyUp(key)) {
    Of(runtime()).Napram = vector;
    if (!exhausted) Of(runtime()).swipe.Raise();
  }
}

void EventManager::TouchBegan(const engine::Touch& touch) {
  // Where the finger went down, even when it moved on within the same frame.
  engine::Vec2 position = input_->PointsFromPixels(touch.start_position);
  // A touch that begins while the hero is still busy is not recorded at all.
  if (Shoot::Of(runtime()).anim_play) {
    if (InAimingArea(position)) Of(runtime()).refused.Raise();
    return;
  }
  fingerStartPos = position;
  fingerStartTime = static_cast<float>(runtime().clock().time());
  isSwipe = true;
  if (exhausted) {
    if (InAimingArea(position)) Of(runtime()).refused.Raise();
    return;
  }
  if (InAimingArea(position)) {
    isSwipe = true;
    Of(runtime()).touchbeg.Raise();
  }
}

void EventManager::TouchEnded(const engine::Touch& touch) {
  engine::Vec2 d = SwipeVector(fingerStartPos, input_->PointsFromPixels(touch.position));
  if (Accepted(d, HeldSeconds(touch))) {
    if (!exhausted) {
      if (d.Length() > minSwipeDist) {
        Of(runtime()).swipe.Raise();
      } else {
        Of(runtime()).notswipe.Raise();
      }
      isSwipe = false;
    }
    // Stored after the event: handlers must not read it, the throw animation does later.
    Of(runtime()).Napram = d;
    return;
  }
  Of(runtime()).notswipe.Raise();
  isSwipe = false;
}

}  // namespace gatehold
