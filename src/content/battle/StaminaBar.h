#pragma once

namespace engine {
class Runtime;
class SceneObject;
class Slider;
}  // namespace engine

namespace gatehold::content {

// The stamina bar at the top centre of the battle's interface: its icon, a trough with a gold
// rim, a Slider, and its "Fill", green until the hero is first exhausted. The hero's shooter finds
// the slider by type and the fill by name, so a battle has one of each. Build it under a screen
// canvas object.
engine::Slider& BuildStaminaBar(engine::Runtime& runtime, engine::SceneObject& canvas);

}  // namespace gatehold::content
