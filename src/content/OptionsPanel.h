#pragma once

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace gatehold {
class GameOptions;
}

namespace gatehold::content {

// The options panel on a screen canvas of its own, above the screens that open it (the pause
// menu, the main menu): music and effects volumes in steps of 10, full screen, damage numbers,
// the aim guide, and Back. Its GameOptions applies the options as the scene starts; the panel
// starts hidden.
GameOptions& BuildOptionsPanel(engine::Runtime& runtime, int sort_order);

// Makes `button` open a new options panel over the screens of its scene.
void OpenOptionsWith(engine::Runtime& runtime, engine::Button& button);

}  // namespace gatehold::content
