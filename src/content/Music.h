#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// The scene's "Music_Background": a looping player kept on the menu or the battle music.
engine::SceneObject& BuildMusicBackground(engine::Runtime& runtime);

}  // namespace gatehold::content
