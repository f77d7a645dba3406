#pragma once

#include <optional>

#include "game/combat/TrajectoryModel.h"

namespace engine {
class Runtime;
}

namespace gatehold {

class Shoot;

// The throw the hero's shooter makes, ready for the trajectory model: its projectile's power
// and body, the launch point and the world's gravity; the swipe is left for the caller. None
// while the shooter has no projectile or launch point.
std::optional<ThrowSetup> HeroThrowSetup(engine::Runtime& runtime, const Shoot& shooter);

}  // namespace gatehold
