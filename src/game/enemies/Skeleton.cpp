/*
 * Gives this kind its values from kStats on the first frame, then starts the shared walk.
 */
#include "game/enemies/Skeleton.h"

namespace gatehold {

Skeleton::Skeleton() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void Skeleton::OnCreated() {
  FindSceneParts();
}

void Skeleton::OnFirstFrame() {
  AssignValues();
  // Comes after AssignValues, which also writes dmg_taken through CopyHeroValues.
  UseHeroDamage();
  StartWalk();
}

void Skeleton::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Skeleton::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

}  // namespace gatehold
