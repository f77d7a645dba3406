#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class Button;
class SimulationSpeed;
}  // namespace engine

namespace gatehold {

// The battle's game speed, 1x, 2x or 3x: its HUD button steps through them and the keys 1, 2 and
// 3 choose one. The speed is the number of whole updates the program runs per drawn frame, each
// at the usual frame time, so a battle at 3x is the same battle, with the same hits and the same
// earnings; the time scale is not touched. Every battle starts at `start_speed`.
class BattleSpeed : public engine::Component {
 public:
  int start_speed = 1;                    // setting: 1 unless the command line asks for another
  engine::Handle<engine::Button> button;  // setting: shows the speed as "1x", "2x" or "3x"

  void OnCreated() override;
  void OnFrame() override;

  // The next speed, 3x wrapping round to 1x.
  void Next();
  void Set(int speed);
  int speed() const;

 private:
  engine::SimulationSpeed* simulation_ = nullptr;  // systems outlive every component
};

}  // namespace gatehold
