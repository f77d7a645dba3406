#include "game/enemies/Mud.h"

#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Task.h"
#include "platform/audio/AudioPlayer.h"

namespace gatehold {

Mud::Mud() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
}

void Mud::OnCreated() {
  FindSceneParts();
}

void Mud::OnFirstFrame() {
  AssignValues();
  UseHeroDamage();
  StartWalk();
}

void Mud::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Mud::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

void Mud::TakeDmg(int dm) {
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
  if (!SoundOn(runtime().preferences()) || !me_music) return;
  me_music->set_clip(blorp);
  me_music->Play();
}

engine::Task Mud::HideDodge() {
  co_await engine::WaitSeconds{kDodgeShownSeconds};
  if (dodge_effect) dodge_effect->SetActive(false);
}

}  // namespace gatehold
