/*
 * Shows the stored diamond balance and sends Back to the screen whose number the opener left in
 * `back_canvas`. That number is shared across the runtime, so an opener has to set it before
 * showing the shop.
 */
#include "game/menus/Shop_Canvas.h"

#include <string>

#include "game/core/PlayerRecord.h"
#include "game/menus/MenuSound.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "platform/Runtime.h"

namespace gatehold {

void Shop_Canvas::OnFirstFrame() {
  int& back_canvas = Of(runtime()).back_canvas;
  // 0 means no opener has set a number; Back would then do nothing.
  if (back_canvas == 0) back_canvas = 1;
  ChangeDiamText();
}

void Shop_Canvas::ChangeDiamText() {
  if (diam_text) diam_text->text = std::to_string(runtime().preferences().GetInt(keys::kDiamonds));
}

void Shop_Canvas::Back() {
  engine::Handle<engine::SceneObject> target;
  switch (Of(runtime()).back_canvas) {
    case 3:
      // The upgrade menu keeps its own copy of the diamonds, so it is reloaded before it appears.
      if (upg_scr) upg_scr->LoadStrings(runtime().preferences().GetInt(keys::kHeroChoosen));
      target = Third_Canvas;
      break;
    case 2:
      target = Second_Canvas;
      break;
    case 1:
      target = First_Canvas;
      break;
    default:
      return;
  }
  Show(target, true);
  Show(engine::HandleOf(object()), false);
  PlayMenuSound(runtime(), back_sound);
}

}  // namespace gatehold
