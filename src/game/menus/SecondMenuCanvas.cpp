/*
 * Keeps one hero index and shows that hero's panel and icon, whether an arrow, a swipe or the icon
 * row changed it. Swipes arrive from MenuEventManager only between activation and deactivation, so
 * a hidden carousel does not flip. Choose stores the index and hands it to the upgrade menu.
 */
#include "game/menus/SecondMenuCanvas.h"

#include <string>

#include "game/core/PlayerRecord.h"
#include "game/menus/MenuEventManager.h"
#include "game/menus/MenuSound.h"
#include "game/menus/Shop_Canvas.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "platform/Runtime.h"

namespace gatehold {

namespace {
// Each list is checked by its own size, so an icon list shorter than the hero list is simply
// skipped.
void ShowAt(const std::vector<engine::Handle<engine::SceneObject>>& list, int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(list.size())) Show(list[index], shown);
}
}  // namespace

void SecondMenuCanvas::OnActivated() {
  ChangeDiamonds();
  MenuEventManager::Of(runtime()).swipe_left.Subscribe(*this, &SecondMenuCanvas::Left);
  MenuEventManager::Of(runtime()).swipe_right.Subscribe(*this, &SecondMenuCanvas::Right);
}

void SecondMenuCanvas::OnDeactivated() {
  MenuEventManager::Of(runtime()).swipe_left.Unsubscribe(*this, &SecondMenuCanvas::Left);
  MenuEventManager::Of(runtime()).swipe_right.Unsubscribe(*this, &SecondMenuCanvas::Right);
}

void SecondMenuCanvas::OnFirstFrame() {
  me = engine::HandleOf(object());
  Display(current_hero, true);
  // Right and Left flip nothing while this is still 0; a later change to HeroesChoose does not
  // reach it.
  heroes_count = static_cast<int>(HeroesChoose.size());
  ChangeDiamonds();
}

void SecondMenuCanvas::ChangeDiamonds() {
  if (your_diam) your_diam->text = std::to_string(runtime().preferences().GetInt(keys::kDiamonds));
}

void SecondMenuCanvas::Display(int hero, bool shown) {
  ShowAt(HeroesChoose, hero, shown);
  ShowAt(Icons, hero, shown);
  ShowAt(ShadowIcons, hero, !shown);
}

void SecondMenuCanvas::MoveTo(int new_hero, int old_hero) {
  current_hero = new_hero;
  Display(new_hero, true);
  Display(old_hero, false);
}

bool SecondMenuCanvas::Asking() const {
  return question && question->active();
}

void SecondMenuCanvas::Right() {
  if (Asking()) return;
  PlayMenuSound(runtime(), Button_sound);
  if (heroes_count <= 0) return;
  // The carousel wraps: with 6 heroes, index 5 goes to 0, and Left takes 0 back to 5.
  if (current_hero + 1 == heroes_count) {
    MoveTo(0, heroes_count - 1);
  } else {
    MoveTo(current_hero + 1, current_hero);
  }
}

void SecondMenuCanvas::Left() {
  if (Asking()) return;
  PlayMenuSound(runtime(), Button_sound);
  if (heroes_count <= 0) return;
  if (current_hero == 0) {
    MoveTo(heroes_count - 1, 0);
  } else {
    MoveTo(current_hero - 1, current_hero);
  }
}

void SecondMenuCanvas::IconChoose(int number) {
  PlayMenuSound(runtime(), Button_sound);
  // The row passes 0..5; anything else would leave no hero shown.
  if (number < 0 || number >= static_cast<int>(HeroesChoose.size())) return;
  // Hiding comes before showing: when `number` is already the current hero, the other order would
  // leave it hidden.
  Display(current_hero, false);
  Display(number, true);
  current_hero = number;
}

void SecondMenuCanvas::Choose() {
  PlayMenuSound(runtime(), Button_sound);
  Show(me, false);
  // The main menu and the shop read this key to reopen the upgrade menu on the same hero.
  runtime().preferences().SetInt(keys::kHeroChoosen, current_hero);
  Show(UpgradeMenuCanvas, true);
  if (upgr_menu_scr) upgr_menu_scr->LoadStrings(current_hero);
}

void SecondMenuCanvas::Back() {
  PlayMenuSound(runtime(), Button_sound);
  Show(main_menu, true);
  Show(engine::HandleOf(object()), false);
}

void SecondMenuCanvas::Shop() {
  Shop_Canvas::Of(runtime()).back_canvas = 2;
  PlayMenuSound(runtime(), Button_sound);
  Show(Shop_Object, true);
  Show(me, false);
}

}  // namespace gatehold
