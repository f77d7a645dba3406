#pragma once

namespace engine {
class Runtime;
}

namespace gatehold::content {

// Renders every clip of the sound bank into the runtime's audio library. With `render` false
// each clip is a short silence under its name, for tests that build whole scenes quickly.
void RegisterSounds(engine::Runtime& runtime, bool render);

}  // namespace gatehold::content
