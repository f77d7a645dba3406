#pragma once

#include "platform/Component.h"
#include "platform/Runtime.h"

namespace gatehold {

// Walks its object to the right at one unit per second of game time.
class King_withTreasure : public engine::Component {
 public:
  void OnFrame() override {
    engine::Vec2 at = object().position();
    object().set_position({at.x + runtime().clock().delta_time(), at.y});
  }
};

}  // namespace gatehold
