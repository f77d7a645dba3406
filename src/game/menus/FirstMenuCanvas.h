#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

namespace gatehold {

class UpgradeMenuCanvas;

// The main menu's screen. Its class-wide `after_death` says that a lost battle was left for the
// menu, which then opens on the upgrade menu of the same hero.
class FirstMenuCanvas : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    bool after_death = false;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  engine::Handle<engine::SceneObject> SecondCanvas;
  engine::Handle<engine::SceneObject> UpgradeMenu;
  engine::Handle<engine::SceneObject> Shop_Object;
  engine::Handle<UpgradeMenuCanvas> upgr_menu_scr;
  std::shared_ptr<const engine::AudioClip> ButtonSound;

  void OnFirstFrame() override;

  void CheckAfterDeath();
  void Play();
  void Shop();
  void Options();

 private:
  engine::Handle<engine::SceneObject> me;
};

}  // namespace gatehold
