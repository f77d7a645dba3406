/*
 * On the first frame the stats and the hero's values are set before StartWalk runs; a health of
 * exactly 0 counts as unset and becomes max_health.
 */
#include "game/enemies/Witch.h"

namespace gatehold {

Witch::Witch() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void Witch::OnCreated() {
  FindSceneParts();
}

void Witch::OnFirstFrame() {
  AssignValues();
  UseHeroDamage();
  StartWalk();
}

void Witch::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Witch::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

}  // namespace gatehold
