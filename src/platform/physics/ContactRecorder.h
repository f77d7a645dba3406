#pragma once

// Internal to the physics folder.
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Box2D's contact callbacks run inside the world step, where the world must not change; this
// listener only notes which colliders began touching, by slot and generation, for the world to
// deliver after the step.
class ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

  void BeginContact(b2Contact* contact) override;

 private:
  PhysicsWorld& world_;
};

}  // namespace engine
