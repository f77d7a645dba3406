#pragma once

#include "game/enemies/EnemyKind.h"

// The ordinary enemies' kinds. Points, price, health, speed, stopping x, blow, seconds between
// attacks.
namespace gatehold::enemy_kinds {

// Melee, the weakest and most common: a small crab-goblin with one huge claw.
inline constexpr EnemyKind kEnemyClaw{"EnemyClaw", {10, 3, 20, 1.25f, -3.0f, 5, 1.2f}, true};
// Melee: a skeleton with sword and shield; slow and sturdy.
inline constexpr EnemyKind kSkeleton{"Skeleton", {25, 25, 180, 1.25f, -2.85f, 20, 1.0f}, true};
// Melee: a centaur with a spear, twice as fast as the others, that hits hard and seldom.
inline constexpr EnemyKind kKentavr{"Kentavr", {55, 35, 245, 2.5f, -2.65f, 28, 1.5f}, true};
// Melee: a walking stump, frail but worth many points.
inline constexpr EnemyKind kTreeBeast{"Tree_Beast", {75, 5, 65, 1.4f, -3.35f, 25, 1.0f}, true};
// Melee, flying: it goes furthest, over the castle, and dives at it without pause (its "Attack"
// trigger is set every frame once it has arrived). Class Raven.
inline constexpr EnemyKind kRaven{"Raven", {18, 15, 45, 1.8f, -7.7f, 55, 0.0f}, true};
// The strongest melee enemy; it regenerates. Class Werevolf.
inline constexpr EnemyKind kWerevolf{"Werevolf", {100, 50, 550, 1.3f, -2.95f, 40, 1.1f}, true};

// Ranged, the weakest: a lump of mud that throws mud and dodges. Class Mud.
inline constexpr EnemyKind kMud{"Mud", {12, 4, 28, 1.0f, -1.35f, 3, 1.8f}, true};
// Ranged: flies in at a random height and throws potions from just past the middle.
inline constexpr EnemyKind kWitch{"Witch", {30, 18, 100, 1.25f, -0.1f, 10, 2.0f}, true};
// Ranged, the strongest: shoots from furthest away and steals life. Class Shadow.
inline constexpr EnemyKind kShadow{"Shadow", {100, 85, 800, 1.15f, 1.25f, 70, 1.5f}, true};
// Ranged: its spit reaches the castle in an arc. Unlike the others it keeps the hero's damage as
// it stands, with no fallback when there is none.
inline constexpr EnemyKind kFluffy{"Fluffy", {25, 12, 55, 1.15f, -0.65f, 15, 1.5f}, false};

}  // namespace gatehold::enemy_kinds
