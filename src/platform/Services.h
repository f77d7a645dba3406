#pragma once

#include <memory>

namespace engine {

class Runtime;
class SoundDevice;
class Window;
enum class AudioOutput;

// Adds the engine's services to a runtime in their frame order: drawing (which also pumps the
// window's events), input, the interface, audio, physics, tweens, animations, the local
// advertising client, the game speed (SimulationSpeed) and vibration (Haptics, with a device only
// beside a window that is shown). Without a window there is no drawing; tests that need no
// pictures pass none. It also keeps the allocator's large blocks out of the heap
// (KeepLargeBlocksOutOfTheHeap), so what a scene drew goes back to the system with it. Sound
// goes to `sound_device` when one is given (a program keeps one across its runtimes), else to a
// device of the runtime's own.
void InstallServices(Runtime& runtime, Window* window, AudioOutput audio,
                     std::shared_ptr<SoundDevice> sound_device = nullptr);

}  // namespace engine
