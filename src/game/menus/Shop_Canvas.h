#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UpgradeMenuCanvas;

// The diamond screen: the balance, and Back to the screen that opened it (`back_canvas`: 1 the
// main menu, 2 the hero carousel, 3 the upgrade menu).
class Shop_Canvas : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    int back_canvas = 0;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  engine::Handle<engine::SceneObject> First_Canvas;
  engine::Handle<engine::SceneObject> Second_Canvas;
  engine::Handle<engine::SceneObject> Third_Canvas;
  engine::Handle<UpgradeMenuCanvas> upg_scr;
  engine::Handle<engine::Text> diam_text;
  std::shared_ptr<const engine::AudioClip> back_sound;

  void OnFirstFrame() override;
  void OnActivated() override { ChangeDiamText(); }

  void ChangeDiamText();
  void Back();
};

}  // namespace gatehold
