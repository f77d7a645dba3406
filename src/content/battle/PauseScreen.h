#pragma once

namespace engine {
class AudioPlayer;
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class PauseMenu;
}

namespace gatehold::content {

// The pause button over the battle and the pause menu it opens.
PauseMenu& BuildPauseScreen(engine::Runtime& runtime, engine::SceneObject& hud_canvas,
                            engine::AudioPlayer& battle_music);

}  // namespace gatehold::content
