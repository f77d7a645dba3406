#pragma once

#include "platform/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

// One floating damage number: pops up, rises and fades out within a second of game time.
class Dmg_Text_Script : public engine::Component {
 public:
  static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kCritYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  engine::Handle<engine::Text> myText;  // setting: the number's label
  // Settings, optional: the flash behind the number, a spark for a plain hit and a burst for
  // a critical one.
  engine::Handle<engine::Image> spark;
  engine::Handle<engine::Image> burst;

  void TurnOn(int dmg);
  void Crit();
  void StartAnim();

 private:
  engine::Task Movement();
  void Flash(const engine::Handle<engine::Image>& shown,
             const engine::Handle<engine::Image>& hidden);
};

}  // namespace gatehold
