#include "game/enemies/Raven.h"

#include "platform/tween/TweenSystem.h"

namespace gatehold {

Raven::Raven() {
  RegisterOperation("CheckCurrHealth", [this] { CheckCurrHealth(); });
  RegisterOperation("Falling", [this] { Falling(); });
}

void Raven::OnCreated() {
  FindSceneParts();
}

void Raven::OnFirstFrame() {
  AssignValues();
  UseHeroDamage();
  StartWalk();
}

void Raven::AssignValues() {
  ApplyStats(kStats);
  CopyHeroValues();
  if (current_healt == 0) current_healt = max_health;
}

void Raven::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
}

void Raven::Falling() {
  if (engine::TweenSystem* system = tweens())
    system->MoveY(object(), object().position().y - kFallDistance, kFallSeconds);
}

void Raven::Inactive() {
  StopMoving();
  Enemy::Inactive();
}

}  // namespace gatehold
