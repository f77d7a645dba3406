#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// The gate that covers a battle entered from the menu and opens on it.
engine::SceneObject& BuildLoadScreen(engine::Runtime& runtime);
// The one-time lesson of a fresh player: how to throw.
engine::SceneObject& BuildTutorial(engine::Runtime& runtime);

}  // namespace gatehold::content
