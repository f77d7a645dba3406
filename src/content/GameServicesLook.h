#pragma once

#include "platform/services/ServicePanels.h"

namespace engine {
class Runtime;
}

namespace gatehold::content {

// Dresses the game-services panels (sign-in, saved games, leaderboard) in the game's art and
// gives the local account its picture. Does nothing in a run without the local client.
void StyleGameServices(engine::Runtime& runtime);

// The pictures the panels are dressed in.
engine::ServicePanelStyle GameServicesStyle();
inline constexpr const char* kAccountPicture = "ui/icon_olaf.svg";

}  // namespace gatehold::content
