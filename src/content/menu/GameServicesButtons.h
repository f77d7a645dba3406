#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class RestorePurchase;
}

namespace gatehold::content {

// The game-services controls of the menu scene: Save, Load, Leaderboard and Account buttons in
// a row along the bottom of `main_menu` (a screen of the menu canvas), the cloud save component
// they drive, and the account screen, a canvas of its own above the menus that shows the
// sign-in panel with the leaderboard's sign-in, post and sign-out buttons and a way back.
// Returns the cloud save component, so that the menu can hand it its diamond screen.
RestorePurchase& BuildGameServicesButtons(engine::Runtime& runtime, engine::SceneObject& main_menu);

// The leaderboard of the game-services account that the buttons show and post to.
inline constexpr const char* kLeaderboardId = "gatehold.best_score";

}  // namespace gatehold::content
