#pragma once

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType {
  kDynamic,    // moved by the world: forces, gravity, contacts; writes its object's transform
  kKinematic,  // follows its object's transform (a tween, say) and pushes dynamic bodies
  kStatic,     // does not move unless its object is put elsewhere
};

struct RigidBodySettings {
  BodyType type = BodyType::kDynamic;
  // Kilograms; 0 or less takes the mass from the colliders' density and area.
  float mass = 1.0f;
  float gravity_scale = 1.0f;
  float linear_drag = 0.0f;
  float angular_drag = 0.05f;
  // Continuous collision against other moving bodies too, so a fast projectile cannot pass
  // through an enemy between two steps.
  bool bullet = false;
  bool fixed_rotation = false;
};

// A physics body for its object and for the colliders on it and on its children.
//
// Forces and torques act in continuous-force mode: what is added before a step acts over that
// one step of 0.02 s and is then cleared; a force F on mass m at rest gives velocity F * 0.02 / m.
// Impulses change the velocity at once. Angles are in degrees, angular velocity in degrees per
// second, counter-clockwise.
//
// Transform sync: a dynamic body writes its object's world position and rotation after each
// step, and setting the object's own position or rotation teleports the body; a kinematic body
// moves with its object each step (fast enough to arrive by the step's end, so it pushes what is
// in its way); a static body is put where its object is put. While the object is inactive the
// body is out of the world.
class RigidBody : public Component {
 public:
  explicit RigidBody(RigidBodySettings settings = {});
  ~RigidBody() override;

  BodyType type() const { return settings_.type; }
  void set_type(BodyType type);
  // The body's mass in kilograms (as the world has it once the body is in one).
  float mass() const;
  void set_mass(float kilograms);
  float gravity_scale() const { return settings_.gravity_scale; }
  void set_gravity_scale(float scale);
  float linear_drag() const { return settings_.linear_drag; }
  void set_linear_drag(float drag);
  float angular_drag() const { return settings_.angular_drag; }
  void set_angular_drag(float drag);
  bool bullet() const { return settings_.bullet; }
  void set_bullet(bool bullet);
  bool fixed_rotation() const { return settings_.fixed_rotation; }
  void set_fixed_rotation(bool fixed);

  // Continuous-force mode: acts over the next physics step only.
  void AddForce(Vec2 force);
  void AddForceAtPoint(Vec2 force, Vec2 world_point);
  void AddTorque(float torque);
  void AddImpulse(Vec2 impulse);

  Vec2 velocity() const;
  void set_velocity(Vec2 velocity);
  float angular_velocity() const;  // degrees per second
  void set_angular_velocity(float degrees_per_second);

  // The body's world position and rotation; setting them moves the object too.
  Vec2 position() const;
  void set_position(Vec2 world);
  float rotation() const;  // degrees
  void set_rotation(float degrees);

  // The centre of mass in the object's local frame (unscaled), and in the world. Setting it
  // keeps the mass and the rotational inertia about the centre.
  Vec2 center_of_mass() const;
  void set_center_of_mass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 world_center_of_mass() const;

  bool in_world() const;
  bool awake() const;

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;

  void ApplySettings();
  // Box2D recomputes mass from the fixtures whenever they or the type change; this puts our
  // mass and centre back.
  void ApplyMass();
  void SyncBeforeStep(float step_seconds);
  void SyncAfterStep();
  void MarkSynced();
  // Logs and refuses a value that is not a number.
  bool Accept(bool finite, const char* what) const;

  RigidBodySettings settings_;
  std::optional<Vec2> center_of_mass_;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;
  unsigned long long synced_version_ = 0;
  // The object's world transform version when it was last found to be a number; and when the
  // body was last left at rest on it (kinematic), 0 for not at rest.
  unsigned long long checked_world_version_ = 0;
  unsigned long long resting_world_version_ = 0;
  Vec2 written_position_;  // what the last step wrote to the object
  float written_angle_ = 0.0f;
  bool teleport_next_step_ = true;
  bool enabled_ = false;  // the Box2D body's own flag, kept here so a step need not read it
  bool bad_transform_logged_ = false;
};

}  // namespace engine
