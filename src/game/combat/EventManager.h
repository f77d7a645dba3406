#pragma once

#include "game/combat/Notification.h"
#include "platform/Component.h"
#include "platform/LaunchReset.h"
#include "platform/Vec2.h"
#include "platform/input/Key.h"

namespace engine {
class Input;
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
// One instance lives from the first battle to the end of the program; a later copy removes
// itself.
class EventManager : public engine::Component {
 public:
  static inline engine::Handle<EventManager> instance;
  static inline SwipeAction swipe;
  static inline SwipeAction notswipe;
  static inline TouchAction touchbeg;
  // A touch in the aiming area that the input refuses (the hero still busy with the last throw,
  // or exhausted): the interface shows it, so that a refused flick never feels lost.
  static inline TouchAction refused;
  static inline engine::Vec2 Napram;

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

  bool InAimingArea(engine::Vec2 pixel) const;

  // Forgets the touch under way, so that its release cannot complete a throw: whatever stops or
  // restarts the battle while a finger may be down calls it.
  static void DropSwipeInProgress() {
    if (instance) instance->isSwipe = false;
  }

 private:
  void ServeKey(engine::Key key, engine::Vec2 vector);
  void TouchBegan(engine::Vec2 position);
  void TouchEnded(engine::Vec2 position);

  engine::Input* input_ = nullptr;  // systems outlive every component of their runtime

  static inline engine::LaunchReset reset_{[] {
    instance.reset();
    swipe.Clear();
    notswipe.Clear();
    touchbeg.Clear();
    refused.Clear();
    Napram = {};
  }};
};

}  // namespace gatehold
