/*
 * Draws the panel anew in each OnGui call and acts on its button in the same pass. The status text
 * and the waiting flag carry over between passes, and the sign-in completion writes both. The
 * status label is drawn first, so a text set further down shows in the next pass.
 */
#include "game/services/MainGui.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Gui.h"

namespace gatehold {

void MainGui::OnGui(engine::Gui& gui) {
  auto* client = runtime().FindSystem<engine::GameServices>();
  const float width = gui.screen_width();
  const float height = gui.screen_height();
  // On an upright screen the width bounds the font, so the captions fit their button.
  gui.font_size = static_cast<float>(static_cast<int>(std::min(width, height) * FontSizeMult));

  gui.Label(gui.FromTopLeft(20.0f, 20.0f, width, height * 0.25f), mStatusText);

  const float button_x = 0.25f * width;
  const float button_y = 0.1f * height;
  const float button_width = 0.5f * width;
  const float button_height = 0.25f * height;
  engine::PixelRect button = gui.FromTopLeft(button_x, button_y, button_width, button_height);
  // On a wide screen the picture is held above the row of buttons along the bottom.
  const float picture_size = std::min(0.5f * button_width, 0.45f * height);
  // At 2400 by 1080 the size is min(600, 486) = 486 and the top lies at 108 + 297 = 405, so the
  // picture ends at 891, still on the screen.
  engine::PixelRect picture =
      gui.FromTopLeft(button_x + 0.5f * (button_width - picture_size),
                      button_y + 1.1f * button_height, picture_size, picture_size);

  // While a sign-in is under way no button is drawn, so a second one can't be started from here.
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
    // Whose account this is, in a line above the button.
    const float line = 1.3f * gui.font_size;
    gui.Label(gui.FromTopLeft(button_x, std::max(0.0f, button_y - line), button_width, line),
              "Signed in as " + client->UserName());
  }

  if (!gui.Button(button, caption)) return;
  if (signed_in) {
    mStatusText = "Signing out.";
    client->SignOut();
    return;
  }
  // Set before the call: if SignIn ran its completion at once, setting the flag afterwards would
  // undo the reset and leave the panel waiting.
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
