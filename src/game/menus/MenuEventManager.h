#pragma once

#include "game/combat/Notification.h"
#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/Vec2.h"

namespace gatehold {

// The menu's swipe detector: a quick horizontal movement of the first finger raises
// `swipe_right` or `swipe_left`, whose handlers run at once, inside its each-frame hook. One
// instance lives from the first menu to the end of the program; a later copy removes itself.
class MenuEventManager : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    Notification swipe_left;
    Notification swipe_right;
    engine::Handle<MenuEventManager> instance;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Vec2 fingerStartPos;
  bool isSwipe = false;
  float fingerStartTime = 0.0f;
  float maxSwipeTime = 0.5f;
  float minSwipeDist = 50.0f;
};

}  // namespace gatehold
