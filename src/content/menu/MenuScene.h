#pragma once

namespace engine {
class Runtime;
}

namespace gatehold::content {

struct GameSettings;

// The menu scene (index 0), where every launch begins: the music manager with its two players,
// the sound switch and the scene's background music. With `go_on` (the launch's first menu) it
// goes on to the scene the program was asked to start in.
void BuildMenuScene(engine::Runtime& runtime, const GameSettings& settings, bool go_on);

}  // namespace gatehold::content
