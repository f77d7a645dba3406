#include "game/enemies/Fluffy.h"

#include "game/core/Data.h"

namespace gatehold {

Fluffy::Fluffy() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void Fluffy::OnCreated() {
  FindSceneParts();
}

void Fluffy::OnFirstFrame() {
  AssignValues();
  // The hero's damage as it stands: 0 when there is no hero, so its hits do nothing.
  dmg_taken = Data::Of(runtime()).heroDmg;
  StartWalk();
}

void Fluffy::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Fluffy::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

}  // namespace gatehold
