#include "content/GameServicesLook.h"

#include "content/Ui.h"
#include "platform/Runtime.h"
#include "platform/services/LocalGameServices.h"

namespace gatehold::content {

void StyleGameServices(engine::Runtime& runtime) {
  auto* services = runtime.FindSystem<engine::LocalGameServices>();
  if (!services) return;
  engine::ServicePanelStyle style;
  style.panel_picture = "ui/panel.svg";
  style.button_picture = "ui/button.svg";
  style.close_picture = "ui/close.svg";
  style.ink = ui::kInk;
  services->set_style(style);
  services->set_player_picture("ui/icon_olaf.svg");
}

}  // namespace gatehold::content
