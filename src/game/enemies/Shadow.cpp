#include "game/enemies/Shadow.h"

namespace gatehold {

Shadow::Shadow() : RangeEnemy(enemy_kinds::kShadow) {
  RegisterOperation("LifeSteal", [this] { LifeSteal(); });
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
