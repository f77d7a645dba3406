#pragma once

#include "game/combat/Notification.h"
#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/Vec2.h"
#include "platform/input/Key.h"

namespace engine {
class Input;
class SimulationSpeed;
struct Touch;
}  // namespace engine

namespace gatehold {

// The kinds of the battle input's events; neither carries anything.
class SwipeAction : public Notification {};
class TouchAction : public Notification {};

// Turns the player's touches in battle into throws. A finger that goes down in the aiming area
// raises `touchbeg`; its release raises `swipe` when it is a quick rightward flick longer than
// `minSwipeDist`, and `notswipe` otherwise. The swipe vector of an accepted release is kept in
// `Napram`, from which the projectile takes its direction and force. While the hero is
// exhausted neither `touchbeg` nor `swipe` is raised. The keys C, X and Z throw with fixed
// vectors, also while the game clock stands still.
//
// Positions and lengths are in the window's logical points, not drawing pixels, so the same
// thumb movement throws the same on every screen density (on a screen of one pixel per point
// the two are the same). A release's time is the one its events carry where they carry one, so
// a whole flick inside one slow frame counts as the finger made it.
//
// One instance lives from the first battle to the end of the program; a later copy removes
// itself.
class EventManager : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<EventManager> instance;
    SwipeAction swipe;
    SwipeAction notswipe;
    TouchAction touchbeg;
    // A touch in the aiming area that the input refuses (the hero still busy with the last
    // throw, or exhausted): the interface shows it, so that a refused flick never feels lost.
    TouchAction refused;
    engine::Vec2 Napram;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  engine::Vec2 fingerStartPos;
  bool exhausted = false;
  bool isSwipe = false;
  float fingerStartTime = 0.0f;
  const float maxSwipeTime = 0.8f;
  const float maxSwipeDist = 200.0f;
  const float minSwipeDist = 40.0f;

  // The key throws: C long and flat, X short and steep, Z at 45 degrees.
  static constexpr engine::Vec2 kKeyC{200.0f, 50.0f};
  static constexpr engine::Vec2 kKeyX{100.0f, 200.0f};
  static constexpr engine::Vec2 kKeyZ{150.0f, 150.0f};
  // The aiming area leaves out the top tenth and the right-hand tenth of the screen, where the
  // interface's buttons are.
  static constexpr float kAimingShare = 0.9f;

  void OnCreated() override;
  void OnFrame() override;

  // `point` in the window's logical points, origin lower left.
  bool InAimingArea(engine::Vec2 point) const;

  // The swipe vector from `start` to `end`, cut to `maxSwipeDist`.
  engine::Vec2 SwipeVector(engine::Vec2 start, engine::Vec2 end) const;
  // Game seconds from the press of `touch` to its latest event.
  float HeldSeconds(const engine::Touch& touch) const;
  // Whether a release with swipe vector `d`, `held` game seconds after the press, raises
  // `swipe` now: what the aim guide shows before the finger lifts.
  bool WouldThrow(engine::Vec2 d, float held) const;

  // Forgets the touch under way, so that its release cannot complete a throw: whatever stops or
  // restarts the battle while a finger may be down calls it.
  static void DropSwipeInProgress(engine::Runtime& runtime) {
    if (EventManager* events = Of(runtime).instance.get()) events->isSwipe = false;
  }

 private:
  void ServeKey(engine::Key key, engine::Vec2 vector);
  void TouchBegan(const engine::Touch& touch);
  void TouchEnded(const engine::Touch& touch);

  bool Accepted(engine::Vec2 d, float held) const;

  // Systems outlive every component of their runtime.
  engine::Input* input_ = nullptr;
  const engine::SimulationSpeed* speed_ = nullptr;
};

}  // namespace gatehold
