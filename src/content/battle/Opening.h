#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class PauseMenu;
}

namespace gatehold::content {

// The gate that covers a battle entered from the menu and opens on it.
engine::SceneObject& BuildLoadScreen(engine::Runtime& runtime);
// The one-time lesson of a fresh player: how to throw.
engine::SceneObject& BuildTutorial(engine::Runtime& runtime);
// The back keys close the tutorial first (it lies over the pause menu's keys).
void BackFromTutorial(engine::SceneObject& tutorial, PauseMenu& pause);

}  // namespace gatehold::content
