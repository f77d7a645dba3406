#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class SecondMenuCanvas;
}

namespace gatehold::content::menu {

// The hero carousel: a board with the shown hero (Choose when unlocked, the lock and its
// unlock button otherwise), arrows on both sides, the row of hero icons, the balance and Shop.
// Starts hidden, with every panel and highlighted icon hidden and every dimmed icon shown.
SecondMenuCanvas& BuildHeroCarousel(engine::Runtime& runtime, engine::SceneObject& parent);

}  // namespace gatehold::content::menu
