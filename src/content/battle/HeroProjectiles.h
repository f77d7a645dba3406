#pragma once

#include "platform/ObjectTemplate.h"

namespace gatehold::content {

// The object template of hero `hero`'s projectile: tag "Weapon", a dynamic bullet body tuned in
// HeroKinds, its collider on the hero projectiles' layer, its picture, and the Weapon of the
// hero's class with the hit sound.
engine::ObjectTemplate ProjectileTemplate(int hero);

// Sorting layer of projectiles in flight: over the enemies, under the effects.
inline constexpr int kProjectileSortingLayer = 20;

}  // namespace gatehold::content
