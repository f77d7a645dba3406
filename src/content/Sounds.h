#pragma once

namespace engine {
class Runtime;
}

namespace gatehold::content {

// Adds every clip of the sound bank to the runtime's audio library, to be rendered in the
// background (never, without a sound device). With `render` false each clip is a short silence
// under its name, for tests that build whole scenes quickly.
void RegisterSounds(engine::Runtime& runtime, bool render);

}  // namespace gatehold::content
