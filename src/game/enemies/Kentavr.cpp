/*
 * Gives this kind its values from kStats on the first frame, then starts the shared walk.
 */
#include "game/enemies/Kentavr.h"

namespace gatehold {

Kentavr::Kentavr() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void Kentavr::OnCreated() {
  FindSceneParts();
}

void Kentavr::OnFirstFrame() {
  AssignValues();
  // Comes after AssignValues, which also writes dmg_taken through CopyHeroValues.
  UseHeroDamage();
  StartWalk();
}

void Kentavr::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Kentavr::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

}  // namespace gatehold
