/*
 * Fills one style value with the panel and button pictures and the ink that the options also use,
 * then hands it, with the account's picture, to the local services if the runtime has them.
 */
#include "content/GameServicesLook.h"

#include "content/Ui.h"
#include "platform/Runtime.h"
#include "platform/services/LocalGameServices.h"

namespace gatehold::content {

engine::ServicePanelStyle GameServicesStyle() {
  engine::ServicePanelStyle style;
  style.panel_picture = "ui/panel.svg";
  style.button_picture = "ui/button.svg";
  style.close_picture = "ui/close.svg";
  style.delete_picture = "ui/delete.svg";
  style.ink = ui::kInk;
  return style;
}

void StyleGameServices(engine::Runtime& runtime) {
  auto* services = runtime.FindSystem<engine::LocalGameServices>();
  if (!services) return;
  services->set_style(GameServicesStyle());
  services->set_player_picture(kAccountPicture);
}

}  // namespace gatehold::content
