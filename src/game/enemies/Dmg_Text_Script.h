#pragma once

#include "platform/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

// One floating damage number: pops up, rises and fades out within a second of game time. A
// critical number is told apart by more than its colour: it is larger and carries a mark.
class Dmg_Text_Script : public engine::Component {
 public:
  static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kCritYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  engine::Handle<engine::Text> myText;  // setting: the number's label
  // Settings, optional: the flash behind the number, a spark for a plain hit and a burst for
  // a critical one.
  engine::Handle<engine::Image> spark;
  engine::Handle<engine::Image> burst;
  // Settings, optional: the mark shown beside a critical number, and how much larger a
  // critical number is drawn.
  engine::Handle<engine::Image> mark;
  float crit_scale = 1.0f;

  void TurnOn(int dmg);
  void Crit();
  void StartAnim();

 private:
  engine::Task Movement();
  void Flash(const engine::Handle<engine::Image>& shown,
             const engine::Handle<engine::Image>& hidden);
  // Back to an ordinary number's size, without the mark.
  void Plain();

  float plain_font_size_ = 0.0f;  // the template's, noted at the first showing
};

}  // namespace gatehold
