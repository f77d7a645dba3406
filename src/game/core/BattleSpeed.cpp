#include "game/core/BattleSpeed.h"

#include <string>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace gatehold {

void BattleSpeed::OnCreated() {
  simulation_ = runtime().FindSystem<engine::SimulationSpeed>();
  if (!simulation_) engine::log::Warning("BattleSpeed: the runtime has no game speed; 1x only");
  Set(start_speed);
}

void BattleSpeed::OnFrame() {
  const auto* input = runtime().FindSystem<engine::Input>();
  if (!input) return;
  if (input->GetKeyDown(engine::Key::k1)) Set(1);
  if (input->GetKeyDown(engine::Key::k2)) Set(2);
  if (input->GetKeyDown(engine::Key::k3)) Set(3);
}

void BattleSpeed::Next() {
  Set(speed() % engine::SimulationSpeed::kFastest + 1);
}

void BattleSpeed::Set(int speed) {
  if (simulation_) simulation_->set_updates_per_frame(speed);
  if (button) button->label = std::to_string(this->speed()) + "x";
}

int BattleSpeed::speed() const {
  return simulation_ ? simulation_->updates_per_frame() : 1;
}

}  // namespace gatehold
