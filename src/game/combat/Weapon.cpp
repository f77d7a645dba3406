#include "game/combat/Weapon.h"

#include <algorithm>
#include <cmath>

#include "game/audio/MusicManager.h"
#include "game/combat/EventManager.h"
#include "game/core/PlayerRecord.h"
#include "platform/Contact.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace gatehold {

float Weapon::AngleFromXAxis(engine::Vec2 v) {
  if (v.LengthSquared() == 0.0f) return 0.0f;
  return std::atan2(std::abs(v.y), v.x) * engine::kRadiansToDegrees;
}

void Weapon::OnCreated() {
  me = engine::HandleOf(object().GetComponent<engine::RigidBody>());
  if (!me) engine::log::Error("Weapon on '{}' has no RigidBody to push", object().name());
  int level = CurrentLevel(runtime().preferences(), keys::kCurPower);
  power = power_array2[static_cast<size_t>(level)];
  Prepare();
}

void Weapon::TurnOn() {
  directionShot = EventManager::Of(runtime()).Napram * power;
  Shoot();
}

void Weapon::Shoot() {
  if (me) me->AddForce(directionShot);
}

void Weapon::OnDeactivated() {
  // A projectile back in its pool starts its next flight from rest, so that every throw of the
  // same swipe flies the same way.
  if (!me) return;
  me->set_velocity({});
  me->set_angular_velocity(0.0f);
}

void Weapon::OnContact(const engine::Contact& contact) {
  if (contact.other_tag == "Enemy") {
    // The enemy applies the damage and takes the projectile out of play.
    if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
      music->PlayMusic(Hit_Sound);
    return;
  }
  object().SetActive(false);
}

void Weapon::NoseAlongFlight() {
  if (!me) return;
  engine::Vec2 velocity = me->velocity();
  if (velocity.LengthSquared() == 0.0f) return;
  float sign = velocity.y >= 0.0f ? 1.0f : -1.0f;
  // Through the object, which the body follows at the step, so a launch's new position that the
  // body has not taken yet is kept.
  object().set_rotation(sign * AngleFromXAxis(velocity));
}

}  // namespace gatehold
