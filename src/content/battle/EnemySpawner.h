#pragma once

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::content {

// Builds the wave spawner "EnemySpawner" at the common entry point on the right, with one pool
// per melee kind as its children (so that hiding the spawner hides every enemy), the tier arrays
// enemy1..enemy6 rising with the enemies' strength, and the entry points. The boss pools stay
// empty until the bosses exist: their steps then end at once. Registers the enemy templates
// when they are not registered yet. Members look up "Dmg_Text_Generator" when they are made, so
// it may be built before or after this, within the same scene build.
engine::SceneObject& BuildEnemySpawner(engine::Runtime& runtime, engine::SceneObject* parent);

}  // namespace gatehold::content
