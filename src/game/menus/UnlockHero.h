#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gatehold {

class CheckIfClosed;
class SecondMenuCanvas;

// The unlock control of a locked hero: pays 20000 diamonds and opens the hero.
class UnlockHero : public engine::Component {
 public:
  static constexpr int kPrice = 20000;

  std::string name;  // the hero's unlock key
  engine::Handle<engine::Text> price_text;
  engine::Handle<engine::Button> buy_button;
  engine::Handle<CheckIfClosed> checker;
  std::shared_ptr<const engine::AudioClip> Button_sound;
  engine::Handle<SecondMenuCanvas> sec_menu_canvas;

  void OnFirstFrame() override;
  void OnActivated() override;

  void CheckIfCanBuy();
  void UnlockYourHero();

 private:
  int price = kPrice;
  int diamonds = 0;
};

}  // namespace gatehold
