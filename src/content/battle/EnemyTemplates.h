#pragma once

#include <array>
#include <string_view>

namespace engine {
class Runtime;
}

namespace gatehold::content {

// Resource paths of the melee enemies' object templates.
inline constexpr std::string_view kEnemyClawTemplate = "Prefabs/Enemies/EnemyClaw";
inline constexpr std::string_view kSkeletonTemplate = "Prefabs/Enemies/Skeleton";
inline constexpr std::string_view kKentavrTemplate = "Prefabs/Enemies/Kentavr";
inline constexpr std::string_view kTreeBeastTemplate = "Prefabs/Enemies/Tree_Beast";
inline constexpr std::string_view kRavenTemplate = "Prefabs/Enemies/Raven";
inline constexpr std::string_view kWerevolfTemplate = "Prefabs/Enemies/Werevolf";
inline constexpr std::array<std::string_view, 6> kMeleeEnemyTemplates = {
    kEnemyClawTemplate, kSkeletonTemplate, kKentavrTemplate,
    kTreeBeastTemplate, kRavenTemplate,    kWerevolfTemplate};

// Registers the six melee enemies' templates, then the ranged enemies' and the bosses'. Each
// melee template makes a root named after its kind and tagged "Enemy", with the kind's component
// (values as its table), a kinematic body and a box collider, the audio player `me_music` with the
// kind's clips from the AudioSystem (looked up when a member is made), an animator, the child
// "Visual" with the picture, the child point "dmg_text_position" above the head and, for the
// werevolf, the hidden child "health_regen".
void RegisterEnemyTemplates(engine::Runtime& runtime);

}  // namespace gatehold::content
