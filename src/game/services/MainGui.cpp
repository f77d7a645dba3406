#include "game/services/MainGui.h"

#include "platform/Runtime.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Gui.h"

namespace gatehold {

void MainGui::OnGui(engine::Gui& gui) {
  auto* client = runtime().FindSystem<engine::GameServices>();
  const float width = gui.screen_width();
  const float height = gui.screen_height();
  gui.font_size = static_cast<float>(static_cast<int>(height * FontSizeMult));

  gui.Label(gui.FromTopLeft(20.0f, 20.0f, width, height * 0.25f), mStatusText);

  const float button_x = 0.25f * width;
  const float button_y = 0.1f * height;
  const float button_width = 0.5f * width;
  const float button_height = 0.25f * height;
  engine::PixelRect button = gui.FromTopLeft(button_x, button_y, button_width, button_height);
  engine::PixelRect picture =
      gui.FromTopLeft(button_x + 0.25f * button_width, button_y + 1.1f * button_height,
                      0.5f * button_width, 0.5f * button_width);

  if (mWaitingForAuth || !client) return;

  std::string caption = "Authenticate";
  bool signed_in = client->IsSignedIn();
  if (signed_in) {
    std::string user_picture = client->UserPicture();
    if (user_picture.empty()) {
      gui.Label(picture, "No image available");
    } else {
      gui.Picture(picture, user_picture);
    }
    mStatusText = "Ready";
    caption = "Sign Out";
  }

  if (!gui.Button(button, caption)) return;
  if (signed_in) {
    mStatusText = "Signing out.";
    client->SignOut();
    return;
  }
  mWaitingForAuth = true;
  mStatusText = "Authenticating...";
  client->SignIn([self = engine::HandleOf(*this)](bool success) {
    if (!self) return;
    self->mWaitingForAuth = false;
    auto* services = self->runtime().FindSystem<engine::GameServices>();
    self->mStatusText = success ? "Welcome " + (services ? services->UserName() : std::string())
                                : "Authentication failed.";
  });
}

}  // namespace gatehold
