#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

// Which colliders of the battle touch which. A collider is on its layer and touches those whose
// layer is in its mask and whose mask holds its layer. Hero projectiles hit enemies, the ground
// and the castle, but not each other, the hero or the enemies' projectiles.
namespace gatehold::content::layers {

// Enemies and bosses keep the engine's default layer.
inline constexpr uint16_t kEnemies = engine::kDefaultLayer;
inline constexpr uint16_t kWorld = 0x0002;  // the ground and the castle
inline constexpr uint16_t kHeroProjectiles = 0x0004;
inline constexpr uint16_t kEnemyProjectiles = 0x0008;
inline constexpr uint16_t kHero = 0x0010;

inline constexpr uint16_t kHeroProjectileMask = kEnemies | kWorld;
inline constexpr uint16_t kWorldMask = kEnemies | kHeroProjectiles | kEnemyProjectiles;

}  // namespace gatehold::content::layers
