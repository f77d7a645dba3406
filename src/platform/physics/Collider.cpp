/*
 * Gives an object's shape its place in Box2D, as fixtures either on the nearest RigidBody's body
 * or on a static body the collider makes and owns. OnCreated registers with the PhysicsWorld and
 * picks the body; a collider whose RigidBody has no body yet waits for one. Shape changes rebuild
 * the fixtures through Describe, while filter and material changes are written to the existing
 * ones. SyncBeforeStep picks up transform changes between steps.
 */
#include "platform/physics/Collider.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace engine {

Collider::~Collider() {
  // Without a world the collider was never registered, so there is nothing to undo.
  if (!world_) return;
  Detach();
  world_->RemoveCollider(slot_);
}

void Collider::OnCreated() {
  world_ = runtime().FindSystem<PhysicsWorld>();
  if (!world_) {
    log::Error("Collider on '{}' does nothing: the runtime has no PhysicsWorld", object().name());
    return;
  }
  // The slot must be known before attaching, because BuildFixtures stores it in the fixtures' user
  // data.
  slot_ = world_->AddCollider(*this);
  TryAttach();
}

void Collider::OnActivated() {
  if (!world_) return;
  // A RigidBody's body is shared with other colliders, so only an own body is switched here; on a
  // shared one the filter alone takes these shapes in or out.
  if (own_body_) body_->SetEnabled(true);
  RefreshFilter();
}

void Collider::OnDeactivated() {
  if (!world_) return;
  if (own_body_) body_->SetEnabled(false);
  RefreshFilter();
}

// --- Settings --------------------------------------------------------------------------------

void Collider::set_offset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider::set_solid(bool solid) {
  solid_ = solid;
  RefreshFilter();
}

void Collider::set_sensor(bool sensor) {
  sensor_ = sensor;
  RefreshMaterial();
}

void Collider::set_layer(uint16_t layer_bits) {
  layer_ = layer_bits;
  RefreshFilter();
}

void Collider::set_mask(uint16_t mask_bits) {
  mask_ = mask_bits;
  RefreshFilter();
}

void Collider::set_friction(float friction) {
  friction_ = friction;
  RefreshMaterial();
}

void Collider::set_restitution(float restitution) {
  restitution_ = restitution;
  RefreshMaterial();
}

void Collider::set_density(float density) {
  density_ = density;
  RefreshMaterial();
}

void Collider::ShapeChanged() {
  // Without a body the new setting just stays stored until BuildFixtures reads it.
  if (!body_) return;
  DestroyFixtures();
  BuildFixtures();
  if (owner_) owner_->ApplyMass();
}

// --- Attachment ------------------------------------------------------------------------------

void Collider::TryAttach() {
  RigidBody* nearest = nullptr;
  for (SceneObject* up = &object(); up && !nearest; up = up->parent())
    nearest = up->GetComponent<RigidBody>();
  if (!nearest) {
    MakeOwnBody();
  } else if (nearest->body_) {
    AttachTo(*nearest);
  } else {
    // Made in the same build as its body, whose created hook has not run yet.
    world_->WaitForBody(*this);
  }
}

void Collider::AttachTo(RigidBody& body) {
  owner_ = &body;
  body_ = body.body_;
  own_body_ = false;
  body.colliders_.push_back(this);
  BuildFixtures();
  body.ApplyMass();
}

void Collider::MakeOwnBody() {
  b2BodyDef definition;
  definition.type = b2_staticBody;
  own_body_position_ = object().position();
  own_body_rotation_ = object().rotation();
  definition.position = ToB2(own_body_position_);
  definition.angle = own_body_rotation_ * kDegreesToRadians;
  definition.enabled = object().active();
  body_ = world_->box2d().CreateBody(&definition);
  // Set before BuildFixtures, which would otherwise look for the body's object through the null
  // owner_.
  own_body_ = true;
  BuildFixtures();
}

void Collider::Detach() {
  // Comes before the body check because a waiting collider has no body yet.
  world_->StopWaiting(*this);
  if (!body_) return;
  DestroyFixtures();
  if (own_body_) {
    world_->box2d().DestroyBody(body_);
    own_body_ = false;
  } else if (owner_) {
    std::erase(owner_->colliders_, this);
    owner_->ApplyMass();
  }
  owner_ = nullptr;
  body_ = nullptr;
}

// Must run while the Box2D body still exists, since DestroyFixtures calls into it. Unlike Detach,
// it leaves the owner's colliders_ as it is.
void Collider::LoseBody() {
  DestroyFixtures();
  owner_ = nullptr;
  body_ = nullptr;
  world_->WaitForBody(*this);
}

// --- Fixtures --------------------------------------------------------------------------------

void Collider::BuildFixtures() {
  if (!body_) return;
  b2FixtureDef settings;
  settings.friction = friction_;
  settings.restitution = restitution_;
  settings.density = density_;
  settings.isSensor = sensor_;
  settings.userData.pointer = slot_;
  const SceneObject& body_object = own_body_ ? object() : owner_->object();
  FixtureBuilder builder(*body_, settings, object(), body_object, offset_, fixtures_);
  Describe(builder);
  built_pose_ = CurrentRelativePose();
  // New fixtures start with Box2D's default filter, which collides with everything, so the
  // collider's own must follow at once.
  RefreshFilter();
}

void Collider::DestroyFixtures() {
  for (b2Fixture* fixture : fixtures_) body_->DestroyFixture(fixture);
  fixtures_.clear();
}

void Collider::RefreshFilter() {
  b2Filter filter;
  if (solid_ && object().active() && !object().pending_removal()) {
    filter.categoryBits = layer_;
    filter.maskBits = mask_;
  } else {
    // Touches nothing, so Box2D keeps no contact with it at all.
    filter.categoryBits = 0;
    filter.maskBits = 0;
  }
  for (b2Fixture* fixture : fixtures_) fixture->SetFilterData(filter);
}

void Collider::RefreshMaterial() {
  for (b2Fixture* fixture : fixtures_) {
    fixture->SetFriction(friction_);
    fixture->SetRestitution(restitution_);
    // Box2D does not recompute the body's mass when a density changes, hence the ApplyMass after
    // the loop.
    fixture->SetDensity(density_);
    fixture->SetSensor(sensor_);
  }
  if (owner_) owner_->ApplyMass();
}

bool Collider::Participates() const {
  return solid_ && !fixtures_.empty() && object().active() && !object().pending_removal();
}

Collider::RelativePose Collider::CurrentRelativePose() const {
  RelativePose pose;
  pose.scale = object().scale();
  if (own_body_ || !owner_) return pose;
  const SceneObject* body_object = &owner_->object();
  // Versions only grow, so a change to one of these transforms changes the sum: 3 and 5 give 8,
  // and moving one object makes it 9. The body's object is left out, so its own movement causes no
  // rebuild.
  for (const SceneObject* up = &object(); up && up != body_object; up = up->parent())
    pose.versions += up->transform_version();
  return pose;
}

void Collider::SyncBeforeStep() {
  // Leaving before checked_version_ is updated means that moves made while inactive are picked up
  // at the first sync after reactivation.
  if (!body_ || !active()) return;
  // Its place, its scale and its transforms up to the body all sit on the hierarchy's versions:
  // while none of them grew, the body and the shapes stay as they were made.
  unsigned long long version = object().world_transform_version();
  if (version == checked_version_) return;
  checked_version_ = version;
  if (own_body_) {
    Vec2 position = object().position();
    float rotation = object().rotation();
    // A change of scale alone also raises the version, but then the body need not be moved.
    if (position != own_body_position_ || rotation != own_body_rotation_) {
      own_body_position_ = position;
      own_body_rotation_ = rotation;
      body_->SetTransform(ToB2(position), rotation * kDegreesToRadians);
    }
  }
  if (CurrentRelativePose() != built_pose_) ShapeChanged();
}

}  // namespace engine
