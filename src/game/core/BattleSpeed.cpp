/*
 * Passes speed choices from the keys and the button to the runtime's SimulationSpeed and labels
 * the button with the result. The speed is not stored here: speed() reads it back from that
 * system, so Next and the label follow what is really in force.
 */
#include "game/core/BattleSpeed.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace gatehold {

void BattleSpeed::OnCreated() {
  // Must come before Set, which changes nothing but the label while this pointer is null.
  simulation_ = runtime().FindSystem<engine::SimulationSpeed>();
  if (!simulation_) engine::log::Warning("BattleSpeed: the runtime has no game speed; 1x only");
  Set(static_cast<float>(start_speed));
}

void BattleSpeed::OnFrame() {
  const auto* input = runtime().FindSystem<engine::Input>();
  if (!input) return;
  // If several of these keys go down in one frame, the last test wins, so 1 and 3 together give
  // 3x.
  if (input->GetKeyDown(engine::Key::k1)) Set(1);
  if (input->GetKeyDown(engine::Key::k2)) Set(2);
  if (input->GetKeyDown(engine::Key::k3)) Set(3);
}

void BattleSpeed::Next() {
  float now = speed();
  if (now < 1.0f) {
    Set(1);
  } else if (now >= engine::SimulationSpeed::kFastest) {
    Set(kSlow);
  } else {
    Set(now + 1.0f);
  }
}

void BattleSpeed::Set(float speed) {
  if (simulation_) {
    if (speed < 1.0f) {
      simulation_->Slow();
    } else {
      // The cast drops any fraction, so 2.7 asks for 2 updates.
      simulation_->set_updates_per_frame(static_cast<int>(speed));
    }
  }
  if (button) button->label = Label(this->speed());
}

float BattleSpeed::speed() const {
  if (!simulation_) return 1.0f;
  return simulation_->slowed() ? kSlow : static_cast<float>(simulation_->updates_per_frame());
}

std::string BattleSpeed::Label(float speed) {
  // "½x" rather than "0.5x": it fits the round button as "1x" does.
  return speed < 1.0f ? "\u00bdx" : std::to_string(static_cast<int>(speed)) + "x";
}

}  // namespace gatehold
