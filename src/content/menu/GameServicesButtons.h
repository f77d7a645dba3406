#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class RestorePurchase;
}

namespace gatehold::content {

// Hands out the next place for a button of the main menu (an 88 x 88 box), named `name`.
using ButtonPlaces = std::function<engine::SceneObject&(std::string name)>;

// The game-services controls of the menu scene: round Save, Load, Leaderboard and Account
// buttons in four places of the main menu, the cloud save component they drive and the
// account screen, a canvas of its own above the menus with the sign-in panel, the leaderboard's
// sign-in, post and sign-out buttons and a way back. Returns the cloud save component, whose
// `shop_scr` the menu points at its diamond screen.
RestorePurchase& BuildGameServicesButtons(engine::Runtime& runtime, const ButtonPlaces& places);

// A row of places at the upper left of `parent`, for a menu without one of its own.
ButtonPlaces ButtonRowAtUpperLeft(engine::Runtime& runtime, engine::SceneObject& parent);

// The leaderboard of the game-services account that the buttons show and post to.
inline constexpr const char* kLeaderboardId = "gatehold.best_score";

}  // namespace gatehold::content
