#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

struct GroundObjects {
  engine::SceneObject* ground = nullptr;
  engine::SceneObject* castle_wall = nullptr;
};

// The static colliders that end a projectile's flight: the ground, its top at y = -3 from far
// left of the castle to far beyond the longest throw, and the castle's wall up to its wall walk
// (the hero stands on it, so a projectile thrown straight up comes down on it). Both are on the
// world's collision layer.
GroundObjects BuildGround(engine::Runtime& runtime);

// The ground reaches from here to there, so that no throw flies for ever.
inline constexpr float kGroundLeft = -40.0f;
inline constexpr float kGroundRight = 80.0f;
inline constexpr float kGroundThickness = 2.0f;

}  // namespace gatehold::content
