#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// "EventManager": the battle's touch input. The first one survives every later scene change;
// the copy that a later battle builds removes itself.
engine::SceneObject& BuildBattleInput(engine::Runtime& runtime);

}  // namespace gatehold::content
