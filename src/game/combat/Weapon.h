#pragma once

#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/RigidBody.h"

namespace gatehold {

// A hero's projectile: a physics body pushed once at launch with the swipe vector times its
// power, then left to fly until it touches something. It carries no damage: an enemy that it
// touches applies the hero's damage and takes it out of play; anything else (the ground, the
// castle) puts it back in its pool at once. Each hero's subclass differs in its set-up, its spin
// or in flying nose first.
class Weapon : public engine::Component {
 public:
  // Force per pixel of swipe by power level 0..6; a template may give its own.
  static constexpr std::array<float, 7> kPowerTable = {10.0f, 10.3f, 10.7f, 11.0f,
                                                       11.3f, 11.7f, 12.2f};

  std::array<float, 7> power_array2 = kPowerTable;
  engine::Handle<engine::RigidBody> me;
  float power = 0.0f;
  engine::Handle<engine::SceneObject> center_mass;
  engine::Vec2 directionShot;
  std::shared_ptr<const engine::AudioClip> Hit_Sound;

  // Applies the launch to the body: the force, once, acting over the next physics step.
  virtual void Shoot();
  // Starts a flight from where the pool has put the projectile.
  virtual void TurnOn();

  void OnCreated() override;
  void OnDeactivated() override;
  void OnContact(const engine::Contact& contact) override;

  // The unsigned angle in degrees (0..180) between the +x axis and `v`.
  static float AngleFromXAxis(engine::Vec2 v);

 protected:
  // The class's own step of creation, after `me` and `power` are set.
  virtual void Prepare() {}
  // Turns the projectile's nose along its velocity: up while rising, down while falling. A body
  // at rest keeps its rotation.
  void NoseAlongFlight();
};

}  // namespace gatehold
