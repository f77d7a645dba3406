#pragma once

#include "platform/Vec2.h"

namespace gatehold {

// Where an enemy or boss waits off-screen, right of the play area, while it is back in its pool.
inline constexpr engine::Vec2 kParkingPosition{11.27f, -3.3f};

}  // namespace gatehold
