#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// Builds the wave spawner "EnemySpawner" at the common entry point on the right, with
// everything that enemies and bosses need as its children (so that hiding the spawner hides
// them): the enemy projectiles and their pools, one pool per enemy kind, the tier arrays
// enemy1..enemy6 rising with the enemies' strength, the boss pools, the witch's beast pool, the
// tree's minion pool and the entry points. Registers the enemy templates when they are not
// registered yet. Members look up "Dmg_Text_Generator" when they are made, so it may be built
// before or after this, within the same scene build.
engine::SceneObject& BuildEnemySpawner(engine::Runtime& runtime, engine::SceneObject* parent);

}  // namespace gatehold::content
