#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace gatehold::app {

// One frame of the program: as many updates as the game speed asks (SimulationSpeed), each of
// `frame_seconds` as at 1x (half of it at 0.5x), then the draw when `draw` is set and the scene
// stays. `go_on` is asked between two updates, as the frame loop asks before each frame, so a run
// stops after the same update at every speed. Returns the number of updates run.
int RunGameFrame(engine::Runtime& runtime, double frame_seconds, bool draw,
                 const std::function<bool()>& go_on);

}  // namespace gatehold::app
