#pragma once

namespace engine {
class Runtime;
class SceneObject;
class Text;
}  // namespace engine

namespace gatehold::content {

struct HudObjects {
  engine::SceneObject* canvas = nullptr;
  engine::Text* castle_health = nullptr;
  engine::Text* diamonds = nullptr;
};

// The battle's interface over the world: the castle's health, the run's diamonds, and the
// banner of the boss on the field.
HudObjects BuildHud(engine::Runtime& runtime);

}  // namespace gatehold::content
