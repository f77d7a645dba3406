#include "game/enemies/Shadow.h"

namespace gatehold {

Shadow::Shadow() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
  RegisterOperation("LifeSteal", [this] { LifeSteal(); });
}

void Shadow::OnCreated() {
  FindSceneParts();
}

void Shadow::OnFirstFrame() {
  AssignValues();
  UseHeroDamage();
  StartWalk();
}

void Shadow::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Shadow::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

void Shadow::DooDmg() {
  LaunchWeapon();
  LifeSteal();
}

void Shadow::LifeSteal() {
  // No cap: from 745 of 800 it heals to 815.
  if (current_healt <= max_health - kLifeStealBelowMax) current_healt += kLifeSteal;
}

}  // namespace gatehold
