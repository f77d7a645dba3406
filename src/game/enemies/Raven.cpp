/*
 * Adds a fall that animations start by name.
 */
#include "game/enemies/Raven.h"

#include "platform/tween/TweenSystem.h"

namespace gatehold {

Raven::Raven() : Enemy(enemy_kinds::kRaven) {
  RegisterOperation("Falling", [this] { Falling(); });
}

void Raven::Falling() {
  if (engine::TweenSystem* system = tweens())
    system->MoveY(object(), object().position().y - kFallDistance, kFallSeconds);
}

void Raven::Inactive() {
  // Comes before the parking, or a running fall could still move the parked object.
  StopMoving();
  Enemy::Inactive();
}

}  // namespace gatehold
