#pragma once

namespace engine {
class Camera;
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// "Dmg_Text_Generator": a world canvas over the enemies with the pool of ten damage numbers.
engine::SceneObject& BuildDamageNumbers(engine::Runtime& runtime, engine::Camera& camera);

}  // namespace gatehold::content
