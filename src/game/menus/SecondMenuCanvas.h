#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UpgradeMenuCanvas;

// The hero carousel: one hero panel shown at a time, flipped by arrows, swipes and the row of
// icons. Choose takes the shown hero to the upgrade menu.
class SecondMenuCanvas : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> HeroesChoose;
  std::vector<engine::Handle<engine::SceneObject>> Icons;
  std::vector<engine::Handle<engine::SceneObject>> ShadowIcons;
  engine::Handle<engine::SceneObject> UpgradeMenuCanvas;
  engine::Handle<engine::SceneObject> Shop_Object;
  engine::Handle<engine::SceneObject> main_menu;  // where Back returns
  engine::Handle<engine::SceneObject> question;   // while it asks, swipes flip no hero
  engine::Handle<gatehold::UpgradeMenuCanvas> upgr_menu_scr;
  engine::Handle<engine::Text> your_diam;
  std::shared_ptr<const engine::AudioClip> Button_sound;

  void OnActivated() override;
  void OnDeactivated() override;
  void OnFirstFrame() override;

  void ChangeDiamonds();
  void Right();
  void Left();
  void IconChoose(int number);
  void Choose();
  void Shop();
  // Back to the main menu (its button, and the back keys).
  void Back();

  int current() const { return current_hero; }

 private:
  // Shows or hides hero `hero`'s panel and highlighted icon; its dimmed icon the other way.
  void Display(int hero, bool shown);
  void MoveTo(int new_hero, int old_hero);
  // The unlock question is open: the hero it asks about stays shown.
  bool Asking() const;

  engine::Handle<engine::SceneObject> me;
  int current_hero = 0;
  int heroes_count = 0;
};

}  // namespace gatehold
