/*
 * Puts a dodge roll in front of the usual hit handling; a dodged hit never reaches Enemy::TakeDmg.
 */
#include "game/enemies/Mud.h"

#include "game/core/RunJournal.h"
#include "platform/Runtime.h"

namespace gatehold {

Mud::Mud() : RangeEnemy(enemy_kinds::kMud) {}

void Mud::TakeDmg(int dm) {
  // Rolls 1 to 10, the upper bound being excluded; only a 1 dodges.
  if (runtime().random().Range(1, kDodgeOneIn + 1) != 1) {
    Enemy::TakeDmg(dm);
    return;
  }
  RunJournal::Note(runtime(), "dodge", {{"kind", kind()}});
  PlayBlorpMusic();
  if (dodge_effect) {
    dodge_effect->SetActive(true);
    StartTask("HideDodge", HideDodge());
  }
}

void Mud::PlayBlorpMusic() {
  PlayClip(blorp);
}

engine::Task Mud::HideDodge() {
  co_await engine::WaitSeconds{kDodgeShownSeconds};
  // Checked again, as the effect may have gone during the wait.
  if (dodge_effect) dodge_effect->SetActive(false);
}

}  // namespace gatehold
