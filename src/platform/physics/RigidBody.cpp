/*
 * Keeps one Box2D body in step with its scene object. Settings are stored and also pushed to the
 * body if there is one, so they can be changed before OnCreated makes it. PhysicsWorld calls
 * SyncBeforeStep to carry the object's transform to the body, steps the world, then calls
 * SyncAfterStep to write a dynamic body's pose back. Transform versions tell writes made here from
 * those made elsewhere. A change that makes Box2D recompute mass has to be followed by ApplyMass.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2Type(BodyType type) {
  switch (type) {
    case BodyType::kKinematic:
      return b2_kinematicBody;
    case BodyType::kStatic:
      return b2_staticBody;
    case BodyType::kDynamic:
      break;
  }
  return b2_dynamicBody;
}

// Rotational inertia about the centre per kilogram for a body whose colliders give none: a disc
// of radius 0.5.
constexpr float kFallbackInertiaPerKilogram = 0.125f;

// -0.0f equals 0.0f, so the sign bit is tested apart; subtracting equal values in the sync yields
// +0.
bool IsPositiveZero(float value) {
  return value == 0.0f && !std::signbit(value);
}

// Exactly what the kinematic sync sets when the body is where its object is.
bool StandsStill(const b2Body& body) {
  b2Vec2 velocity = body.GetLinearVelocity();
  return IsPositiveZero(velocity.x) && IsPositiveZero(velocity.y) &&
         IsPositiveZero(body.GetAngularVelocity());
}

}  // namespace

RigidBody::RigidBody(RigidBodySettings settings) : settings_(settings) {}

bool RigidBody::Accept(bool finite, const char* what) const {
  if (!finite)
    log::Error("RigidBody on '{}': the {} given is not a number and is ignored", object().name(),
               what);
  return finite;
}

RigidBody::~RigidBody() {
  if (!world_) return;
  // The colliders drop their shapes before Box2D frees them along with the body.
  std::vector<Collider*> colliders;
  // The loop runs over a local list, so it stays valid even if a collider's detaching touches
  // colliders_.
  colliders.swap(colliders_);
  for (Collider* collider : colliders) collider->LoseBody();
  world_->box2d().DestroyBody(body_);
  world_->RemoveBody(*this);
}

void RigidBody::OnCreated() {
  world_ = runtime().FindSystem<PhysicsWorld>();
  if (!world_) {
    log::Error("RigidBody on '{}' does nothing: the runtime has no PhysicsWorld", object().name());
    return;
  }
  b2BodyDef definition;
  definition.type = ToB2Type(settings_.type);
  definition.position = engine::ToB2(object().position());
  definition.angle = object().rotation() * kDegreesToRadians;
  definition.enabled = object().active();
  body_ = world_->box2d().CreateBody(&definition);
  // Stays false when there is no world, and both sync methods test it before they use body_.
  enabled_ = definition.enabled;
  ApplySettings();
  MarkSynced();
  // Registration comes last because AddBody at once lets colliders attach again, and by then the
  // body must exist with its settings.
  world_->AddBody(*this);
}

void RigidBody::OnActivated() {
  if (!body_) return;
  body_->SetEnabled(true);
  enabled_ = true;
  // The sync skips a disabled body, so its object may have moved meanwhile; a kinematic body is
  // then placed there instead of swept.
  teleport_next_step_ = true;
}

void RigidBody::OnDeactivated() {
  if (!body_) return;
  body_->SetEnabled(false);
  enabled_ = false;
}

// --- Settings --------------------------------------------------------------------------------

void RigidBody::ApplySettings() {
  if (!body_) return;
  body_->SetType(ToB2Type(settings_.type));
  body_->SetGravityScale(settings_.gravity_scale);
  body_->SetLinearDamping(settings_.linear_drag);
  body_->SetAngularDamping(settings_.angular_drag);
  body_->SetBullet(settings_.bullet);
  body_->SetFixedRotation(settings_.fixed_rotation);
  // Last, because SetType and SetFixedRotation can make Box2D recompute the mass.
  ApplyMass();
}

void RigidBody::ApplyMass() {
  if (!body_ || settings_.type != BodyType::kDynamic) return;
  // Drops any mass set earlier, so the values read below come from the fixtures alone.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);  // data.I is about the body's origin
  float computed_mass = data.mass;
  // Parallel axis theorem, undone here and applied again below for the chosen centre. With
  // computed mass 2, centre (1, 0) and I = 3, the inertia about the centre is 3 - 2 = 1; a set
  // mass of 4 scales it to 2; a set centre of (0.5, 0) then gives I = 2 + 4 * 0.25 = 3.
  float inertia_about_center = data.I - computed_mass * b2Dot(data.center, data.center);
  float mass = settings_.mass > 0.0f ? settings_.mass : computed_mass;
  if (computed_mass > 0.0f) inertia_about_center *= mass / computed_mass;
  // Reached when no fixture gives inertia, and with fixed rotation, where Box2D keeps none and
  // ignores the value set.
  if (!(inertia_about_center > 0.0f)) inertia_about_center = mass * kFallbackInertiaPerKilogram;
  b2Vec2 center = center_of_mass_ ? engine::ToB2(*center_of_mass_) : data.center;
  data.mass = mass;
  data.center = center;
  data.I = inertia_about_center + mass * b2Dot(center, center);
  body_->SetMassData(&data);
}

void RigidBody::set_type(BodyType type) {
  settings_.type = type;
  if (!body_) return;
  body_->SetType(ToB2Type(type));
  ApplyMass();
  // Also gets a body that has just become kinematic past the resting shortcut in SyncBeforeStep.
  teleport_next_step_ = true;
}

float RigidBody::mass() const {
  // Box2D reports 0 for static and kinematic bodies, so those answer with the setting.
  return body_ && settings_.type == BodyType::kDynamic ? body_->GetMass() : settings_.mass;
}

void RigidBody::set_mass(float kilograms) {
  if (!Accept(Finite(kilograms), "mass")) return;
  settings_.mass = kilograms;
  ApplyMass();
}

void RigidBody::set_gravity_scale(float scale) {
  if (!Accept(Finite(scale), "gravity scale")) return;
  settings_.gravity_scale = scale;
  if (body_) body_->SetGravityScale(scale);
}

void RigidBody::set_linear_drag(float drag) {
  if (!Accept(Finite(drag), "linear drag")) return;
  settings_.linear_drag = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void RigidBody::set_angular_drag(float drag) {
  if (!Accept(Finite(drag), "angular drag")) return;
  settings_.angular_drag = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void RigidBody::set_bullet(bool bullet) {
  settings_.bullet = bullet;
  if (body_) body_->SetBullet(bullet);
}

void RigidBody::set_fixed_rotation(bool fixed) {
  settings_.fixed_rotation = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  // SetFixedRotation resets the mass data to what the fixtures give.
  ApplyMass();
}

// --- Forces and motion -----------------------------------------------------------------------

void RigidBody::AddForce(Vec2 force) {
  // The last argument wakes a sleeping body, which would otherwise ignore the force.
  if (body_ && Accept(Finite(force), "force")) body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void RigidBody::AddForceAtPoint(Vec2 force, Vec2 world_point) {
  if (body_ && Accept(Finite(force) && Finite(world_point), "force"))
    body_->ApplyForce(engine::ToB2(force), engine::ToB2(world_point), true);
}

void RigidBody::AddTorque(float torque) {
  if (body_ && Accept(Finite(torque), "torque")) body_->ApplyTorque(torque, true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
  if (body_ && Accept(Finite(impulse), "impulse"))
    body_->ApplyLinearImpulseToCenter(engine::ToB2(impulse), true);
}

Vec2 RigidBody::velocity() const {
  return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{};
}

void RigidBody::set_velocity(Vec2 velocity) {
  if (!body_ || !Accept(Finite(velocity), "velocity")) return;
  body_->SetLinearVelocity(engine::ToB2(velocity));
  // Ends the resting shortcut, so the next sync of a kinematic body runs and replaces this
  // velocity with the one its object calls for.
  resting_world_version_ = 0;
}

float RigidBody::angular_velocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadiansToDegrees : 0.0f;
}

void RigidBody::set_angular_velocity(float degrees_per_second) {
  if (!body_ || !Accept(Finite(degrees_per_second), "angular velocity")) return;
  body_->SetAngularVelocity(degrees_per_second * kDegreesToRadians);
  resting_world_version_ = 0;
}

Vec2 RigidBody::position() const {
  return body_ ? FromB2(body_->GetPosition()) : object().position();
}

void RigidBody::set_position(Vec2 world) {
  if (!Accept(Finite(world), "position")) return;
  object().set_position(world);
  if (!body_) return;
  body_->SetTransform(engine::ToB2(world), body_->GetAngle());
  // SetTransform does not wake a body, and a sleeping one would hang at its new place.
  body_->SetAwake(settings_.type != BodyType::kStatic);
  // Must follow the object's change, or the next sync would take it for a move made elsewhere.
  MarkSynced();
}

float RigidBody::rotation() const {
  return body_ ? body_->GetAngle() * kRadiansToDegrees : object().rotation();
}

void RigidBody::set_rotation(float degrees) {
  if (!Accept(Finite(degrees), "rotation")) return;
  object().set_rotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDegreesToRadians);
  MarkSynced();
}

Vec2 RigidBody::center_of_mass() const {
  // With a body this is the centre in use, computed or set; before that only a set one is known.
  if (body_) return FromB2(body_->GetLocalCenter());
  return center_of_mass_.value_or(Vec2{});
}

void RigidBody::set_center_of_mass(Vec2 local) {
  if (!Accept(Finite(local), "centre of mass")) return;
  center_of_mass_ = local;
  ApplyMass();
}

void RigidBody::ResetCenterOfMass() {
  center_of_mass_.reset();
  ApplyMass();
}

Vec2 RigidBody::world_center_of_mass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : object().position();
}

bool RigidBody::in_world() const {
  return enabled_;
}

bool RigidBody::awake() const {
  return body_ && body_->IsAwake();
}

// --- Transform sync --------------------------------------------------------------------------

void RigidBody::MarkSynced() {
  // Called once body and object agree; a later difference in version means that something else
  // moved the object.
  synced_version_ = object().transform_version();
}

void RigidBody::SyncBeforeStep(float step_seconds) {
  if (!enabled_) return;
  SceneObject& owner = object();
  unsigned long long world_version = owner.world_transform_version();
  // Neither it nor its object moved since it was left at rest (only the sync below and the
  // velocity setters move a kinematic body): the sync would change nothing. The Box2D body is
  // not even read.
  if (settings_.type == BodyType::kKinematic && world_version == resting_world_version_ &&
      !teleport_next_step_)
    return;
  // Cleared before the checks, so a return on a bad transform does not leave the body marked as
  // resting.
  resting_world_version_ = 0;
  if (world_version != checked_world_version_) {
    if (!Finite(owner.position()) || !Finite(owner.rotation())) {
      if (!bad_transform_logged_)
        log::Error("RigidBody on '{}': its object's position is not a number; the body stays put",
                   owner.name());
      bad_transform_logged_ = true;
      // The version is not recorded as checked, so the transform is tested again each step until
      // it is finite, while the error is logged once.
      return;
    }
    checked_world_version_ = world_version;
  }
  if (settings_.type != BodyType::kKinematic) {
    // The object was moved from outside since the last sync, so the body jumps there; its velocity
    // is kept.
    if (owner.transform_version() != synced_version_) {
      body_->SetTransform(engine::ToB2(owner.position()), owner.rotation() * kDegreesToRadians);
      if (settings_.type == BodyType::kDynamic) body_->SetAwake(true);
    }
    teleport_next_step_ = false;
    MarkSynced();
    return;
  }
  // Kinematic: take the velocity that brings the body to its object by the end of the step, so
  // that the world sees it move and pushes whatever is in the way.
  Vec2 target = owner.position();
  float target_angle = owner.rotation() * kDegreesToRadians;
  Vec2 now = FromB2(body_->GetPosition());
  // With a step of 0.02 s, a gap of 0.5 gives velocity 0.5 / 0.02 = 25, while a gap of 3 exceeds
  // the limit of 2 and teleports.
  if (teleport_next_step_ || Distance(target, now) > PhysicsWorld::kKinematicTeleportDistance) {
    body_->SetTransform(engine::ToB2(target), target_angle);
    // Otherwise the velocity from an earlier step would carry the body off its target.
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0.0f);
  } else {
    body_->SetLinearVelocity(engine::ToB2((target - now) * (1.0f / step_seconds)));
    body_->SetAngularVelocity((target_angle - body_->GetAngle()) / step_seconds);
  }
  // Zero velocity and an exact match are both needed: a body still on its way has a velocity now
  // and can be marked only in a later sync, once it has arrived.
  if (StandsStill(*body_) && FromB2(body_->GetPosition()) == target &&
      body_->GetAngle() == target_angle) {
    resting_world_version_ = world_version;
  }
  teleport_next_step_ = false;
  MarkSynced();
}

void RigidBody::SyncAfterStep() {
  if (settings_.type != BodyType::kDynamic || !enabled_) return;
  SceneObject& owner = object();
  Vec2 position = FromB2(body_->GetPosition());
  // Radians, as is written_angle_; comparing before the conversion to degrees keeps the test
  // exact.
  float angle = body_->GetAngle();
  // Bodies at rest (most of a pile, all sleeping ones) leave their objects alone.
  if (position == written_position_ && angle == written_angle_ &&
      owner.transform_version() == synced_version_)
    return;
  // Also reached when the body lay still but its object's version changed, which puts the object
  // back on the body.
  owner.set_position(position);
  owner.set_rotation(angle * kRadiansToDegrees);
  written_position_ = position;
  written_angle_ = angle;
  // Without this the next SyncBeforeStep would read these writes as a teleport and wake the body
  // each step.
  MarkSynced();
}

}  // namespace engine
