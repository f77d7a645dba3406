/*
 * Turns a key press into a click on one button, searching the panels first, then the layers, then
 * the fallback. The first panel found or layer shown settles the result, even when its button
 * cannot be clicked.
 */
#include "game/core/BackKey.h"

#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace gatehold {

void BackKey::OnFrame() {
  const auto* input = runtime().FindSystem<engine::Input>();
  if (!input) return;
  for (engine::Key key : keys) {
    if (input->GetKeyDown(key)) {
      GoBack();
      return;  // one step per frame, however many of the keys went down together
    }
  }
}

bool BackKey::Press(engine::Button* button) {
  if (!button || !button->active() || !button->interactable) return false;
  button->Click();
  return true;
}

bool BackKey::GoBack() {
  for (const Panel& panel : panels) {
    engine::SceneObject* root = runtime().Find(panel.root);
    if (!root) continue;
    engine::SceneObject* control = root->FindChild(panel.control);
    // A missing root moves the search on, but a root without its control ends it with false, so
    // nothing beneath an open panel gets clicked.
    return Press(control ? control->GetComponent<engine::Button>() : nullptr);
  }
  for (const Layer& layer : layers) {
    if (!layer.shown || !layer.shown->active()) continue;
    return Press(layer.back.get());
  }
  return Press(otherwise.get());
}

}  // namespace gatehold
