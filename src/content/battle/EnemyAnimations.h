#pragma once

#include <memory>

#include "content/battle/EnemyLook.h"
#include "platform/animation/AnimatorController.h"

namespace gatehold::content {

// The animation controller of one enemy or boss kind. States: "Walk" (looping), "Prepare" at
// arrival (it calls Prep at its end, whose "PrepareTo" settles it into "Idle"), "Idle", "Attack"
// (winds up, swaps in the attack picture and calls the look's blow operation, DoDmg unless told
// otherwise, at the blow, then back to "Idle"), and "Death" (a fall and fade that calls Inactive
// at its end; a flier calls Falling as it begins). A look's summon operation is called with the
// blow and as the death begins. Triggers: "Prepare", "PrepareTo", "Attack", "Death" from any
// state, and "AfterDeath" back to "Walk". The moves act on the child "Visual", never on the body.
std::shared_ptr<const engine::AnimatorController> BuildEnemyController(const EnemyLook& look);

}  // namespace gatehold::content
