#pragma once

#include <memory>

#include "content/battle/EnemyLook.h"
#include "platform/animation/AnimatorController.h"

namespace gatehold::content {

// The animation controller of one melee kind. States: "Walk" (looping), "Prepare" at arrival
// (it calls Prep at its end, whose "PrepareTo" settles it into "Idle"), "Idle", "Attack" (winds
// up, swaps in the attack picture and calls DoDmg at the blow, then back to "Idle"), and "Death"
// (a fall and fade that calls Inactive at its end; a flier calls Falling as it begins). Triggers:
// "Prepare", "PrepareTo", "Attack", "Death" from any state, and "AfterDeath" back to "Walk".
// The moves act on the enemy's child "Visual", never on its body.
std::shared_ptr<const engine::AnimatorController> BuildEnemyController(const EnemyLook& look);

}  // namespace gatehold::content
