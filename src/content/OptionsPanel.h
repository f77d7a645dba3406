#pragma once

#include "game/core/BackKey.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace gatehold {
class GameOptions;
}

namespace gatehold::content {

// The options panel on a screen canvas of its own, above the screens that open it (the pause
// menu, the main menu): music and effects volumes in steps of 10, then one button per choice
// (full screen, damage numbers, interface size, vibration, aim guide, frame rate), with
// `game_services` the game services' entry, and Back. A further choice is one more entry in the
// table of choices. Its GameOptions applies the options as the scene starts; the panel starts
// hidden. A battle's panel has no game services' entry: a server changed mid-battle would leave
// its recording unable to replay.
GameOptions& BuildOptionsPanel(engine::Runtime& runtime, int sort_order, bool game_services);

// Makes `button` open a new options panel over the screens of its scene.
GameOptions& OpenOptionsWith(engine::Runtime& runtime, engine::Button& button, bool game_services);

// The options panel and its Back, for the back keys.
BackKey::Layer BackFromOptions(GameOptions& options);

}  // namespace gatehold::content
