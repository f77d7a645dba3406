#pragma once

#include "game/core/LoadScreen.h"
#include "platform/Component.h"

namespace gatehold {

// On the gate: its opening animation's last event tells the load screen.
class ScreenGate : public engine::Component {
 public:
  engine::Handle<LoadScreen> scr;

  void OnCreated() override {
    RegisterOperation("GateOpen", [this] { GateOpen(); });
  }
  void GateOpen() {
    if (scr) scr->GateOpen();
  }
};

}  // namespace gatehold
