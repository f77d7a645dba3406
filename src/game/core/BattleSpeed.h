#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class Button;
class SimulationSpeed;
}  // namespace engine

namespace gatehold {

// The battle's game speed, 0.5x, 1x, 2x or 3x: its HUD button steps through them and the keys 1,
// 2 and 3 choose one. Faster is the number of whole updates the program runs per drawn frame,
// each at the usual frame time, so a battle at 3x is the same battle, with the same hits and the
// same earnings; slower gives each update half the frame's time. The time scale is not touched.
// Every battle starts at `start_speed`.
class BattleSpeed : public engine::Component {
 public:
  static constexpr float kSlow = 0.5f;

  int start_speed = 1;                    // setting: 1 unless the command line asks for another
  engine::Handle<engine::Button> button;  // setting: shows the speed as "½x", "1x", ... "3x"

  void OnCreated() override;
  void OnFrame() override;

  // The next speed: 1x, 2x, 3x, 0.5x and round again, so a press from the start goes faster.
  void Next();
  // 0.5 or a whole 1..3; anything under 1 is 0.5x.
  void Set(float speed);
  float speed() const;
  static std::string Label(float speed);

 private:
  engine::SimulationSpeed* simulation_ = nullptr;  // systems outlive every component
};

}  // namespace gatehold
