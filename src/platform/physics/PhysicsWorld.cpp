#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_timer.h>

#include <algorithm>

#include "platform/Contact.h"
#include "platform/SceneObject.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/RigidBody.h"

// Box2D times every step with its profiling timers, two clock reads for each of its phases, and
// nothing here reads the profile. The library cannot be built without them, so these empty
// definitions take the place of its own: its calls reach them through the dynamic linker (and a
// static build links no timer of its own), and the world's profile reads 0.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
  return 0.0f;
}

namespace engine {

namespace {
// Enough for a busy battle; a step that begins more grows the buffer once.
constexpr size_t kReservedContacts = 1024;
}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(ToB2(gravity))),
      recorder_(std::make_unique<ContactRecorder>(*this)) {
  world_->SetContactListener(recorder_.get());
  contacts_.reserve(kReservedContacts);
}

PhysicsWorld::~PhysicsWorld() {
  // Components die before the systems, so nothing points into the world any more.
  world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::set_gravity(Vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
}

int PhysicsWorld::body_count() const {
  return world_->GetBodyCount();
}

void PhysicsWorld::StepPhysics(float step_seconds) {
  AttachWaitingColliders();
  for (const ColliderSlot& slot : slots_)
    if (slot.collider) slot.collider->SyncBeforeStep();
  for (RigidBody* body : bodies_) body->SyncBeforeStep(step_seconds);

  contacts_.clear();
  world_->Step(step_seconds, kVelocityIterations, kPositionIterations);

  for (RigidBody* body : bodies_) body->SyncAfterStep();
  DeliverContacts();
}

void PhysicsWorld::SceneUnloaded() {
  contacts_.clear();
}

// --- Registration ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody& body) {
  bodies_.push_back(&body);
  // Colliders that waited for this body, that made do with a static body of their own because
  // it was not there yet, or that belong to a body further up the hierarchy, belong to it now.
  SceneObject& owner = body.object();
  for (const ColliderSlot& slot : slots_) {
    Collider* collider = slot.collider;
    if (!collider || !collider->body_) continue;
    const SceneObject* current = collider->owner_ ? &collider->owner_->object() : nullptr;
    for (SceneObject* up = &collider->object(); up && up != current; up = up->parent()) {
      if (up == &owner) {
        collider->Detach();
        collider->TryAttach();
        break;
      }
    }
  }
  AttachWaitingColliders();
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  std::erase(bodies_, &body);
}

uint32_t PhysicsWorld::AddCollider(Collider& collider) {
  uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].collider = &collider;
  return slot;
}

void PhysicsWorld::RemoveCollider(uint32_t slot) {
  StopWaiting(*slots_[slot].collider);
  slots_[slot].collider = nullptr;
  ++slots_[slot].generation;
  free_slots_.push_back(slot);
}

void PhysicsWorld::WaitForBody(Collider& collider) {
  if (std::find(waiting_.begin(), waiting_.end(), &collider) == waiting_.end())
    waiting_.push_back(&collider);
}

void PhysicsWorld::StopWaiting(Collider& collider) {
  std::erase(waiting_, &collider);
}

void PhysicsWorld::AttachWaitingColliders() {
  if (waiting_.empty()) return;
  std::vector<Collider*> waiting;
  waiting.swap(waiting_);
  for (Collider* collider : waiting)
    if (!collider->object().pending_removal()) collider->TryAttach();
}

Collider* PhysicsWorld::Lookup(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
  return slots_[slot].collider;
}

// --- Contacts --------------------------------------------------------------------------------

void PhysicsWorld::DeliverContacts() {
  // Hooks cannot add contacts (the world does not step here), so the buffer stays as it is.
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const RecordedContact contact = contacts_[i];
    Collider* a = Lookup(contact.slot_a, contact.generation_a);
    Collider* b = Lookup(contact.slot_b, contact.generation_b);
    if (!a || !b) continue;
    // Both sides hear a contact as it stood when its delivery began: a projectile that the
    // enemy's hook sends back to its pool still hears the hit that did it. A side that an
    // earlier contact's hook switched off, or made non-solid, hears nothing.
    bool a_hears = a->Participates();
    bool b_hears = b->Participates();
    if (a_hears) DeliverSide(*a, *b, contact.point, contact.normal);
    // Look again: a hook cannot remove a collider at once, but stay safe if one ever could.
    a = Lookup(contact.slot_a, contact.generation_a);
    b = Lookup(contact.slot_b, contact.generation_b);
    if (b_hears && a && b) DeliverSide(*b, *a, contact.point, -contact.normal);
  }
}

void PhysicsWorld::DeliverSide(Collider& own, Collider& other, Vec2 point, Vec2 normal) {
  SceneObject& object = own.object();
  SceneObject& other_object = other.object();
  Contact contact;
  contact.other = &other_object;
  contact.other_collider = &other;
  contact.own_collider = &own;
  contact.point = point;
  contact.normal = normal;
  const auto& components = object.components();
  size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    contact.other_tag = other_object.tag();  // afresh: a hook may have renamed it
    components[i]->OnContact(contact);
  }
}

}  // namespace engine
