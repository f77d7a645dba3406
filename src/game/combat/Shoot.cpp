/*
 * Splits a throw into two stages. The swipe event starts the animation and decides whether this
 * throw is the last; the animation's release point then runs Shooting, which launches the
 * projectile and either pays the cost or begins exhaustion. Exhausted and Recover form a pair
 * around a timed call: they switch the flag here and its copy in EventManager, and lower and
 * restore the regeneration rate. The first frame subscribes the three input handlers, and `clear`
 * must take them off again.
 */
#include "game/combat/Shoot.h"
#include "game/core/Vibration.h"

#include "game/audio/MusicManager.h"
#include "game/combat/EventManager.h"
#include "game/combat/WeaponPoolManager.h"
#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/StateHash.h"

namespace gatehold {

void Shoot::HashState(engine::StateHasher& hasher) const {
  hasher.Add(stamina);
  hasher.Add(exhausted);
}

namespace {
// Level 0 of the run state's tables, for a shooter in a scene without one.
constexpr float kFallbackMaxStamina = 100.0f;
constexpr float kFallbackRegen = 15.0f;
}  // namespace

Shoot::Shoot() {
  // Operations are found by these strings: Exhausted schedules "Recover" by name, so a name must
  // change together with its callers.
  RegisterOperation("Shooting", [this] { Shooting(); });
  RegisterOperation("RecoverFunc", [this] { RecoverFunc(); });
  RegisterOperation("Recover", [this] { Recover(); });
}

void Shoot::OnFirstFrame() {
  if (Data* data = Data::Of(runtime()).instance.get()) {
    stRegen = static_cast<float>(data->st_regen);
    maxStamina = static_cast<float>(data->max_stamina);
  } else {
    engine::log::Warning("Shoot on '{}' found no run state; stamina is that of level 0",
                         object().name());
    stRegen = kFallbackRegen;
    maxStamina = kFallbackMaxStamina;
  }

  stSlider = engine::HandleOf(runtime().FindObjectOfType<engine::Slider>());
  tempFill = engine::HandleOf(runtime().Find(engine::Slider::kFillName));
  fill = tempFill ? engine::HandleOf(tempFill->GetComponent<engine::Image>())
                  : engine::Handle<engine::Image>();

  // This value is class-wide and outlives the shooter. Left true by an earlier battle, it would
  // make the input refuse touches until the next OnFrame.
  Of(runtime()).anim_play = false;
  stamina = maxStamina;
  if (stSlider) {
    stSlider->set_max_value(maxStamina);
    stSlider->set_value(stamina);
  }

  EventManager::Of(runtime()).swipe.Subscribe(*this, &Shoot::Shot);
  EventManager::Of(runtime()).touchbeg.Subscribe(*this, &Shoot::PreShoot);
  EventManager::Of(runtime()).notswipe.Subscribe(*this, &Shoot::NotShoot);
  // A battle left or restarted while the hero was exhausted would otherwise begin with an
  // input that refuses every throw: the recovery that would have cleared it went with the old
  // scene.
  SetInputExhausted(false);

  if (!myAnim) myAnim = engine::HandleOf(object().GetComponent<engine::Animator>());
}

void Shoot::OnFrame() {
  // Without an animator this is false, so the input never treats the hero as busy.
  Of(runtime()).anim_play = myAnim && !myAnim->IsInState("Idle");
  if (stamina < maxStamina) {
    // At a rate of 15 per second, one throw's cost of 23 comes back in about 1.5 seconds.
    stamina += runtime().clock().delta_time() * stRegen;
    if (stamina > maxStamina) stamina = maxStamina;
    ShowStamina();
  }
}

void Shoot::PreShoot() {
  SetTrigger("PreShoot");
}

void Shoot::Shot() {
  if (exhausted) return;
  SetTrigger("Shoot");
  // Tests stamina before the cost is paid, so exactly 23 already means the last throw. From 100
  // without regeneration, throws begin at 100, 77, 54, 31 and 8, and the fifth exhausts him.
  if (stamina > shootCost) return;
  // The last throw is still made; exhaustion follows its launch.
  stamina = 0.0f;
  // Shooting reads this flag at the release point; exhausting him here would fire the "Exhausted"
  // trigger before the projectile has left.
  start_exhaust_animation = true;
}

void Shoot::NotShoot() {
  SetTrigger("NotShooted");
}

void Shoot::Shooting() {
  if (weapon_system && weaponPosition) {
    weapon_system->LaunchWapon(object(), *weaponPosition);
    RunJournal::Note(runtime(), "throw");
    Vibrate(runtime(), Vibration::kThrow);
  } else {
    engine::log::Error("Shoot on '{}' has no projectile pool or launch point", object().name());
  }
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
    music->PlayMusic(shoot_sound);
  ShowStamina();
  if (start_exhaust_animation) {
    start_exhaust_animation = false;
    Exhausted();
  } else {
    // Paid at the release, not at the swipe, so stamina keeps refilling during the wind-up.
    stamina -= shootCost;
  }
  ShowStamina();
}

void Shoot::Exhausted() {
  SetTrigger("Exhausted");
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
    music->PlayExhaust(exhaust_sound);
  SetInputExhausted(true);
  exhausted = true;
  // Recover multiplies by the same divisor, so each call here needs exactly one Recover, or the
  // rate drifts. A rate of 15 drops to about 8.3, which returns about 25 stamina in the 3 seconds.
  stRegen /= kExhaustedRegenDivisor;
  if (fill) fill->color = kExhaustedFill;
  CallAfter("Recover", kExhaustedSeconds);
  RunJournal::Note(runtime(), "exhausted");
}

void Shoot::Recover() {
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) music->Stop_Exhaust();
  exhausted = false;
  stRegen *= kExhaustedRegenDivisor;
  SetInputExhausted(false);
  if (fill) fill->color = kRecoveredFill;
  SetTrigger("Recovered");
  RunJournal::Note(runtime(), "recovered");
}

// Does not cancel the scheduled Recover, which still comes later to restore the rate and the fill
// colour.
void Shoot::RecoverFunc() {
  exhausted = false;
  SetInputExhausted(false);
}

// Unsubscribing an absent handler does nothing, so a second call is harmless.
void Shoot::clear() {
  EventManager::Of(runtime()).swipe.Unsubscribe(*this, &Shoot::Shot);
  EventManager::Of(runtime()).touchbeg.Unsubscribe(*this, &Shoot::PreShoot);
  EventManager::Of(runtime()).notswipe.Unsubscribe(*this, &Shoot::NotShoot);
}

void Shoot::SetTrigger(std::string_view trigger) {
  if (myAnim) myAnim->SetTrigger(trigger);
}

void Shoot::ShowStamina() {
  if (stSlider) stSlider->set_value(stamina);
}

void Shoot::SetInputExhausted(bool value) {
  // The input keeps its own copy of the flag and survives scene changes, so both copies must be
  // changed together.
  if (EventManager* input = EventManager::Of(runtime()).instance.get()) input->exhausted = value;
}

}  // namespace gatehold
