#pragma once

namespace engine {

class Runtime;
class Window;
enum class AudioOutput;

// Adds the engine's services to a runtime in their frame order: drawing (which also pumps the
// window's events), input, the interface, audio, physics, tweens, animations and the local
// advertising client. Without a window there is no drawing; tests that need no pictures pass none.
// The game speed (SimulationSpeed) comes with them.
void InstallServices(Runtime& runtime, Window* window, AudioOutput audio);

}  // namespace engine
