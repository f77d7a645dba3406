#pragma once

#include "game/combat/Notification.h"
#include "platform/Component.h"
#include "platform/LaunchReset.h"
#include "platform/Vec2.h"

namespace gatehold {

// The menu's swipe detector: a quick horizontal movement of the first finger raises
// `swipe_right` or `swipe_left`, whose handlers run at once, inside its each-frame hook. One
// instance lives from the first menu to the end of the program; a later copy removes itself.
class MenuEventManager : public engine::Component {
 public:
  static inline Notification swipe_left;
  static inline Notification swipe_right;
  static inline engine::Handle<MenuEventManager> instance;

  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Vec2 fingerStartPos;
  bool isSwipe = false;
  float fingerStartTime = 0.0f;
  float maxSwipeTime = 0.5f;
  float minSwipeDist = 50.0f;

  static inline engine::LaunchReset reset_{[] {
    instance.reset();
    swipe_left.Clear();
    swipe_right.Clear();
  }};
};

}  // namespace gatehold
