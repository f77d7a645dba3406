#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/ui/Button.h"

namespace gatehold {

// The way back by key: each press of one of `keys` clicks the back control of the topmost
// layer shown, exactly as a finger on that control would, so the key goes back one screen and
// never does what the screen's own control would not. The topmost layer is modal: when its
// control cannot be pressed now, the press does nothing.
class BackKey : public engine::Component {
 public:
  // A screen or panel of the scene and the control that leaves it.
  struct Layer {
    engine::Handle<engine::SceneObject> shown;
    engine::Handle<engine::Button> back;
  };
  // A panel the services open and remove while the scene runs: the name of its root and of the
  // control under it that closes it. Looked up only when a key is pressed.
  struct Panel {
    std::string root;
    std::string control;
  };

  // Settings, topmost first: the panels lie above every layer.
  std::vector<Panel> panels;
  std::vector<Layer> layers;
  // Pressed when no layer is shown (the battle's pause button); may be empty.
  engine::Handle<engine::Button> otherwise;
  std::vector<engine::Key> keys = {engine::Key::kEscape, engine::Key::kBackspace,
                                   engine::Key::kAcBack};

  void OnFrame() override;

  // Goes back one step as a key press does; false when nothing was there to press.
  bool GoBack();

 private:
  static bool Press(engine::Button* button);
};

}  // namespace gatehold
