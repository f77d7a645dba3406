#pragma once

#include <string>

#include "platform/Component.h"

namespace gatehold {

// The sign-in panel: an immediate-mode overlay with the sign-in state, a button that signs in
// or out, and the user's picture while signed in.
class MainGui : public engine::Component {
 public:
  static constexpr float FontSizeMult = 0.05f;

  bool mWaitingForAuth = false;
  std::string mStatusText = "Ready.";

  void OnGui(engine::Gui& gui) override;
};

}  // namespace gatehold
