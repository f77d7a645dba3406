#pragma once

#include <string>

#include "platform/Component.h"

namespace gatehold {

// The battle clock: whole seconds of game-clock time since its first frame. Paused time does
// not count.
class Time_Handler : public engine::Component {
 public:
  int time = 0;

  void OnFirstFrame() override;

  int ReturnMinutes() const { return time / 60; }
  // "m : ss", minutes never folded into hours: 65 s is "1 : 05", 3725 s is "62 : 05".
  std::string ReturnTime() const;

 private:
  engine::Task Time();
};

}  // namespace gatehold
