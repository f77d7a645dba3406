/*
 * Sells one hero: activation copies the balance to decide whether the button works, and the
 * purchase goes through Wallet, which has the final word.
 */
#include "game/menus/UnlockHero.h"

#include "game/core/PlayerRecord.h"
#include "game/core/Wallet.h"
#include "game/menus/CheckIfClosed.h"
#include "game/menus/MenuSound.h"
#include "game/menus/SecondMenuCanvas.h"
#include "platform/Runtime.h"

namespace gatehold {

void UnlockHero::OnFirstFrame() {
  if (price_text) price_text->text = std::to_string(price);
}

void UnlockHero::OnActivated() {
  diamonds = runtime().preferences().GetInt(keys::kDiamonds);
  CheckIfCanBuy();
}

void UnlockHero::CheckIfCanBuy() {
  if (buy_button) buy_button->interactable = diamonds >= price;
}

void UnlockHero::UnlockYourHero() {
  // The hero's key is written inside the payment, so price and unlock belong together.
  std::optional<int> left = Wallet(runtime().preferences()).Pay(price, [this](auto& record) {
    record.SetString(name, "Open");
  });
  if (!left) return;
  diamonds = *left;
  if (sec_menu_canvas) sec_menu_canvas->ChangeDiamonds();
  PlayMenuSound(runtime(), Button_sound);
  // Rereads the key just written and swaps the lock display.
  if (checker) checker->CheckClosed();
}

}  // namespace gatehold
