#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content::menu {

// The loading picture shown while the battle scene loads: the closed gate, as the battle's load
// screen first shows it, so the one hands over to the other unseen. Its object carries the
// LoadingScreen that outlives the scenes; returns the picture (hidden).
engine::SceneObject& BuildLoadPicture(engine::Runtime& runtime);

}  // namespace gatehold::content::menu
