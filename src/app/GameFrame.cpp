#include "app/GameFrame.h"

#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"

namespace gatehold::app {

int RunGameFrame(engine::Runtime& runtime, double frame_seconds, bool draw,
                 const std::function<bool()>& go_on) {
  const auto* speed = runtime.FindSystem<engine::SimulationSpeed>();
  int wanted = speed ? speed->updates_per_frame() : 1;
  // Multiplying by a power of two is exact, so a replay can give back the time it recorded.
  double update_seconds = frame_seconds * (speed ? speed->update_fraction() : 1.0);
  int updates = 0;
  while (updates < wanted) {
    if (updates > 0 && go_on && !go_on()) break;
    runtime.Update(update_seconds);
    ++updates;
  }
  // A frame whose scene goes at the next frame's start is not drawn: it would show for a frame
  // (the menu, flashing by when the game starts in the battle) and cost its pictures.
  if (draw && !runtime.scene_change_pending()) runtime.Draw();
  return updates;
}

}  // namespace gatehold::app
