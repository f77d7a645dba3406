#pragma once

#include <optional>

#include "platform/Vec2.h"

namespace engine {
class Runtime;
}

namespace gatehold::app {

// What the bot throws at: the point to hit, and how that point moves while its enemy walks.
struct BotTarget {
  engine::Vec2 aim;     // world point: the middle of the body, or a boss's weak part
  float speed = 0.0f;   // leftwards, while it walks
  float stop_x = 0.0f;  // the x of `aim` where the walk ends
};

// The enemy or boss on the field that threatens the castle most: the damage it does a second
// once it stands at its stopping point, less the further it still has to walk. Bosses with weak
// parts are aimed at those; a summoning tree counts as the minions it calls up.
std::optional<BotTarget> ChooseTarget(engine::Runtime& runtime);

}  // namespace gatehold::app
