#pragma once

#include <array>
#include <string_view>

namespace engine {
class Runtime;
}

namespace gatehold::content {

// Resource paths of the bosses' object templates.
inline constexpr std::string_view kRatbarbTemplate = "Prefabs/Bosses/Ratbarb";
inline constexpr std::string_view kTrolTemplate = "Prefabs/Bosses/Trol";
inline constexpr std::string_view kWitchBossTemplate = "Prefabs/Bosses/Witch_BOSS";
inline constexpr std::string_view kBeastTemplate = "Prefabs/Bosses/Beast";
inline constexpr std::string_view kTreeBossTemplate = "Prefabs/Bosses/Tree_BOSS";
inline constexpr std::array<std::string_view, 5> kBossTemplates = {
    kRatbarbTemplate, kTrolTemplate, kWitchBossTemplate, kBeastTemplate, kTreeBossTemplate};

// The scene objects the bosses' templates find by name when a member is made.
inline constexpr std::string_view kBeastPool = "Beast_Spawner";
inline constexpr std::string_view kTreeMinionPool = "Tree_Minion_Spawner";
inline constexpr std::string_view kTreeMinionEntry = "Tree_Minion_Spawn_Pos";

// Registers the five bosses' templates: the body of every enemy at a boss's size, with its
// clips; the Ratbarb's armour (chest and legs) with its two weak parts on objects of their own;
// the witch boss's muzzle, projectile pool and beast pool; the tree's minion pool and the point
// where its minions appear.
void RegisterBossTemplates(engine::Runtime& runtime);

}  // namespace gatehold::content
