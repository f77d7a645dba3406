/*
 * Gives this kind its values from kStats on the first frame, then starts the shared walk.
 */
#include "game/enemies/Tree_Beast.h"

namespace gatehold {

Tree_Beast::Tree_Beast() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void Tree_Beast::OnCreated() {
  FindSceneParts();
}

void Tree_Beast::OnFirstFrame() {
  AssignValues();
  // Comes after AssignValues, which also writes dmg_taken through CopyHeroValues.
  UseHeroDamage();
  StartWalk();
}

void Tree_Beast::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Tree_Beast::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

}  // namespace gatehold
