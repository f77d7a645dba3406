/*
 * Leads from the main menu to the hero carousel, the shop or, after a lost battle, straight to the
 * upgrade menu. The first frame must set `me` before CheckAfterDeath hides this screen through it,
 * because Show ignores an empty handle.
 */
#include "game/menus/FirstMenuCanvas.h"

#include "game/core/PlayerRecord.h"
#include "game/menus/MenuSound.h"
#include "game/menus/Shop_Canvas.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

void FirstMenuCanvas::OnFirstFrame() {
  me = engine::HandleOf(object());
  CheckAfterDeath();
}

void FirstMenuCanvas::CheckAfterDeath() {
  bool& after_death = Of(runtime()).after_death;
  if (!after_death) return;
  // Cleared through the reference, so the next load of the menu opens normally.
  after_death = false;
  Show(me, false);
  Show(UpgradeMenu, true);
  if (upgr_menu_scr) upgr_menu_scr->LoadStrings(runtime().preferences().GetInt(keys::kHeroChoosen));
}

void FirstMenuCanvas::Play() {
  PlayMenuSound(runtime(), ButtonSound);
  Show(me, false);
  Show(SecondCanvas, true);
}

void FirstMenuCanvas::Shop() {
  // Makes the shop's Back return to this screen.
  Shop_Canvas::Of(runtime()).back_canvas = 1;
  Show(Shop_Object, true);
  Show(me, false);
}

void FirstMenuCanvas::Options() {
  engine::log::Info("Options");
}

}  // namespace gatehold
