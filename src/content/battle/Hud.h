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

// The battle's interface over the world: the castle's health and the run's diamonds.
HudObjects BuildHud(engine::Runtime& runtime);

}  // namespace gatehold::content
