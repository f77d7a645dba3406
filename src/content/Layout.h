#pragma once

#include "platform/Vec2.h"

// Where things stand in the battle, in world units. The camera shows 17.78 units across at any
// aspect (10 high at 16:9), centred on the origin; the art is drawn 100 SVG units to the unit.
namespace gatehold::content::layout {

inline constexpr float kViewWidth = 17.7778f;
inline constexpr float kGroundY = -3.0f;  // the top of the ground band in every background

// The castle stands on the ground at the left; its pivot is the middle of its base.
inline constexpr engine::Vec2 kCastle{-6.3f, kGroundY};
inline constexpr float kCastleSize = 5.6f;
// From the castle's pivot: where the hero's feet go on the wall walk, and the castle's face.
inline constexpr engine::Vec2 kHeroOnWall{1.70f, 2.40f};
inline constexpr float kCastleFace = 2.68f;

// Where enemies go when they return to their pool.
inline constexpr engine::Vec2 kParking{11.27f, -3.3f};

}  // namespace gatehold::content::layout
