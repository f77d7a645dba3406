#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gatehold {

// A hero's lock display: `open` while the hero's unlock key reads "Open", `closed` otherwise.
class CheckIfClosed : public engine::Component {
 public:
  std::string name;  // the hero's unlock key
  engine::Handle<engine::SceneObject> open;
  engine::Handle<engine::SceneObject> closed;

  void OnActivated() override { CheckClosed(); }
  void CheckClosed();
};

}  // namespace gatehold
