#pragma once

#include <array>
#include <string_view>

namespace engine {
class Runtime;
}

namespace gatehold::content {

// Resource paths of the ranged enemies' object templates.
inline constexpr std::string_view kMudTemplate = "Prefabs/Enemies/Mud";
inline constexpr std::string_view kWitchTemplate = "Prefabs/Enemies/Witch";
inline constexpr std::string_view kShadowTemplate = "Prefabs/Enemies/Shadow";
inline constexpr std::string_view kFluffyTemplate = "Prefabs/Enemies/Fluffy";
inline constexpr std::array<std::string_view, 4> kRangedEnemyTemplates = {
    kMudTemplate, kWitchTemplate, kShadowTemplate, kFluffyTemplate};

// Registers the four ranged enemies' templates: the body of every enemy, plus the muzzle point
// "shoot_pos", the landing point on the castle, and the projectile pool of its kind, found by
// name when a member is made (see EnemyProjectiles.h). The mud also has its blorp and its
// hidden dodge effect.
void RegisterRangedEnemyTemplates(engine::Runtime& runtime);

}  // namespace gatehold::content
