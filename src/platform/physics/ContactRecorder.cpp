#include "platform/physics/ContactRecorder.h"

#include "platform/physics/Box2dConversions.h"

namespace engine {

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  auto slot_a = static_cast<uint32_t>(a->GetUserData().pointer);
  auto slot_b = static_cast<uint32_t>(b->GetUserData().pointer);
  if (slot_a >= world_.slots_.size() || slot_b >= world_.slots_.size()) return;

  PhysicsWorld::RecordedContact record;
  record.slot_a = slot_a;
  record.generation_a = world_.slots_[slot_a].generation;
  record.slot_b = slot_b;
  record.generation_b = world_.slots_[slot_b].generation;

  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  int points = contact->GetManifold()->pointCount;
  b2Vec2 center_a = a->GetAABB(0).GetCenter();
  b2Vec2 center_b = b->GetAABB(0).GetCenter();
  if (points > 0) {
    b2Vec2 sum = manifold.points[0];
    if (points > 1) sum += manifold.points[1];
    record.point = FromB2(sum) * (1.0f / static_cast<float>(points));
    record.normal = FromB2(manifold.normal);
  } else {
    // Sensors have no manifold: take the middle of the two shapes' boxes.
    record.point = (FromB2(center_a) + FromB2(center_b)) * 0.5f;
    record.normal = (FromB2(center_b) - FromB2(center_a)).Normalized();
  }
  // The buffer keeps its capacity across steps, so this reaches the heap only when a step
  // begins more contacts than any step before.
  world_.contacts_.push_back(record);
}

}  // namespace engine
