#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold {
class RestorePurchase;
class Shop_Canvas;
}  // namespace gatehold

namespace gatehold::content::menu {
struct MainMenuScreen;
}

namespace gatehold::content {

// Hands out the next place for a button of the main menu (an 88 x 88 box), named `name`.
using ButtonPlaces = std::function<engine::SceneObject&(std::string name)>;

// The game-services controls of the menu scene: round Save, Load, Leaderboard and Account
// buttons in four places that `places` hands out, the cloud save component they drive (which
// refreshes the diamond screen `shop` after a load) and the account screen, a canvas of its own
// above the menus with the sign-in panel, the leaderboard's sign-in, post and sign-out buttons
// and a way back.
RestorePurchase& BuildGameServicesButtons(engine::Runtime& runtime, const ButtonPlaces& places,
                                          Shop_Canvas& shop);
// The same in the main menu's row of small buttons.
RestorePurchase& BuildGameServicesButtons(engine::Runtime& runtime, menu::MainMenuScreen& main,
                                          Shop_Canvas& shop);

// The leaderboard of the game-services account that the buttons show and post to.
inline constexpr const char* kLeaderboardId = "gatehold.best_score";

}  // namespace gatehold::content
