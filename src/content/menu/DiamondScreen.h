#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class Shop_Canvas;
}

namespace gatehold::content::menu {

// The diamond screen: the balance on a board and the button that plays a rewarded video for
// 300 diamonds; Back at the upper left returns to the screen that opened it. Starts hidden; its
// AdsHandler starts the advertising client when it is first shown.
Shop_Canvas& BuildDiamondScreen(engine::Runtime& runtime, engine::SceneObject& parent);

// Gives the advertising client of this machine the pictures of its video.
void ConfigureShowcase(engine::Runtime& runtime);

}  // namespace gatehold::content::menu
