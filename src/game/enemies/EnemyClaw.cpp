/*
 * Applies the claw's fixed stats and the hero's values on the first frame, then starts the walk.
 */
#include "game/enemies/EnemyClaw.h"

namespace gatehold {

EnemyClaw::EnemyClaw() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void EnemyClaw::OnCreated() {
  FindSceneParts();
}

void EnemyClaw::OnFirstFrame() {
  AssignValues();
  UseHeroDamage();
  StartWalk();
}

void EnemyClaw::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  // Only a health of exactly 0 is filled, so one already set stays as it is.
  if (current_healt == 0) current_healt = max_health;
}

void EnemyClaw::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

}  // namespace gatehold
