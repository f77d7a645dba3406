#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace gatehold::content {

// "Prefabs/Heroe's/<name>/<name>_<level>", e.g. "Prefabs/Heroe's/BOOM-BOOM/BOOM-BOOM_6".
std::string HeroTemplatePath(int hero, int weapon_level);

// Registers the 42 hero templates, one per hero and weapon level. Each is the whole hero, its
// pivot at the feet: the root, tagged "Player", with the hero's Shoot and Animator; a child
// "Visual" with the picture of that weapon level; the launch point "WeaponPosition"; and
// "WeaponPool" with the hero's projectiles. Place one with
//   runtime.MakeFromTemplate(HeroTemplatePath(hero, level), nullptr, feet).
void RegisterHeroTemplates(engine::Runtime& runtime);

// Sorting layer of the hero on the wall walk: over the castle and the enemies.
inline constexpr int kHeroSortingLayer = 12;
inline constexpr float kHeroPictureSize = 2.40f;

}  // namespace gatehold::content
