#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"

class b2World;

namespace engine {

class Collider;
class ContactRecorder;
class RigidBody;

// The 2D physics of the runtime: owns the Box2D world and steps it at each fixed physics step.
//
// One step: colliders and bodies take their objects' transforms (teleports, kinematic motion),
// the world steps, dynamic bodies write their objects' transforms, and every contact that began
// in the step is delivered to OnContact of every component on both colliders' objects.
//
// Box2D must not be changed while it steps; no game code runs during the step (contacts are only
// recorded, by collider id), so bodies and colliders may be changed, and objects deactivated,
// moved or removed, from any hook, contact hooks included.
class PhysicsWorld : public RuntimeSystem {
 public:
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A kinematic body whose object jumps further than this in one step is teleported rather
  // than swept through everything on the way.
  static constexpr float kKinematicTeleportDistance = 2.0f;

  explicit PhysicsWorld(Vec2 gravity = kDefaultGravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void set_gravity(Vec2 gravity);

  // Bodies in the Box2D world, the static ones of lone colliders included.
  int body_count() const;
  // Contacts that began in the last step.
  size_t contacts_last_step() const { return contacts_.size(); }

  void StepPhysics(float step_seconds) override;
  void SceneUnloaded() override;

  // A contact that began in a step, as the recorder saw it: colliders by slot and generation.
  struct RecordedContact {
    uint32_t slot_a = 0;
    uint32_t generation_a = 0;
    uint32_t slot_b = 0;
    uint32_t generation_b = 0;
    Vec2 point;
    Vec2 normal;  // from a towards b
  };

 private:
  friend class Collider;
  friend class ContactRecorder;
  friend class RigidBody;

  struct ColliderSlot {
    Collider* collider = nullptr;
    uint32_t generation = 0;
  };

  b2World& box2d() { return *world_; }
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  uint32_t AddCollider(Collider& collider);
  void RemoveCollider(uint32_t slot);
  void WaitForBody(Collider& collider);
  void StopWaiting(Collider& collider);
  void AttachWaitingColliders();
  Collider* Lookup(uint32_t slot, uint32_t generation) const;
  void DeliverContacts();
  void DeliverSide(Collider& own, Collider& other, Vec2 point, Vec2 normal);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::vector<RigidBody*> bodies_;  // in order of creation, so steps replay the same way
  std::vector<ColliderSlot> slots_;
  std::vector<uint32_t> free_slots_;
  std::vector<Collider*> waiting_;  // colliders whose RigidBody has no Box2D body yet
  std::vector<RecordedContact> contacts_;
};

}  // namespace engine
