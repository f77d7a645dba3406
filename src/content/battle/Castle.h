#pragma once

#include <array>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

struct CastleObjects {
  engine::SceneObject* root = nullptr;           // hidden whole by the destruction
  std::array<engine::SceneObject*, 7> levels{};  // one per castle level, all hidden at first
  engine::SceneObject* destruction = nullptr;    // inactive until the castle falls
};

// The seven castles at the left of the battle, and the object whose animation pulls it down.
CastleObjects BuildCastle(engine::Runtime& runtime);

}  // namespace gatehold::content
