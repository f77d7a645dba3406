#pragma once

// Internal to the physics folder.
#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "platform/physics/ShapeSink.h"

namespace engine {

class SceneObject;

// Turns a collider's shapes, given in its object's local space, into fixtures on a body whose
// frame is that of `body_object` (position and rotation, no scale). Shapes Box2D cannot take
// (a zero radius, a flat polygon) are logged and left out.
class FixtureBuilder : public ShapeSink {
 public:
  FixtureBuilder(b2Body& body, const b2FixtureDef& settings, const SceneObject& collider_object,
                 const SceneObject& body_object, Vec2 offset, std::vector<b2Fixture*>& made);

  void Circle(Vec2 center, float radius) override;
  void Polygon(std::span<const Vec2> corners) override;
  void Segment(Vec2 a, Vec2 b) override;

 private:
  b2Vec2 ToBody(Vec2 local) const;
  void Add(const b2Shape& shape);

  b2Body& body_;
  const b2FixtureDef& settings_;
  const SceneObject& collider_object_;
  Vec2 body_position_;
  float body_rotation_;
  Vec2 offset_;
  std::vector<b2Fixture*>& made_;
};

}  // namespace engine
