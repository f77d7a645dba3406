/*
 * Flies a projectile to its landing point by tween and leaves the damage to the tween's
 * completion. TurnOn starts the move and stores the amount, DoDmg reports and applies it, and the
 * Inactive task then switches the object off, which frees it for the pool's next launch.
 */
#include "game/enemies/Enemy_Weapon.h"

#include <string>

#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/tween/TweenSystem.h"

namespace gatehold {

engine::TweenSystem* Enemy_Weapon::tweens() {
  return flight_.tweens(object());
}

void Enemy_Weapon::TurnOn(engine::Vec2 target, int dmg) {
  if (engine::TweenSystem* system = tweens())
    system->Move(object(), target, time, [this] { DoDmg(); });
  my_dmg = dmg;
}

void Enemy_Weapon::DoDmg() {
  if (RunJournal* journal = runtime().FindSystem<RunJournal>())
    journal->Record("castle_hit", {{"kind", std::string(thrower_)}, {"amount", my_dmg}});
  if (Data* data = Data::Of(runtime()).instance.get()) data->CastleDmg(my_dmg);
  if (SoundOn(runtime().preferences()) && Attack_Music) Attack_Music->Play();
  // Moved away but left active, so the impact sound can play out until Inactive switches the
  // object off.
  object().set_position(kOutOfSight);
  StartTask("Inactive", Inactive());
}

engine::Task Enemy_Weapon::Inactive() {
  co_await engine::WaitSeconds{kFreeAfterLanding};
  object().SetActive(false);
}

}  // namespace gatehold
