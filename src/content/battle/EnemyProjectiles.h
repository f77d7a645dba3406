#pragma once

#include <string_view>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// The names of the enemy projectile pools, by which the ranged enemies' templates find theirs.
inline constexpr std::string_view kMudWeapons = "Mud_Weapon_Pool";
inline constexpr std::string_view kWitchWeapons = "Witch_Weapon_Pool";
inline constexpr std::string_view kShadowWeapons = "Shadow_Weapon_Pool";
inline constexpr std::string_view kFluffyWeapons = "Fluffy_Weapon_Pool";
inline constexpr std::string_view kWitchBossWeapons = "Witch_BOSS_Weapon_Pool";

// Builds, under `parent`, the object "EnemyWeapons" tagged "Finish" that holds every enemy
// projectile, and one projectile pool per kind: the mud's ball, the witch's potion, the shadow's
// bolt, the fluffy's spit (which jumps) and the witch boss's skull. Each projectile has its
// picture, its flight time and its impact sound on its own audio player. Call it inside the
// same build as the pools' users, before them.
void BuildEnemyProjectiles(engine::Runtime& runtime, engine::SceneObject& parent);

}  // namespace gatehold::content
