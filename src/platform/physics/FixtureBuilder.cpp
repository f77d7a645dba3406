/*
 * Converts shapes from a collider's local space to its body's frame and creates one fixture for
 * each shape that passes the checks. Circle, Polygon and Segment map their points with ToBody and
 * test the mapped result, so the object's scale counts, before handing the shape to Add. A refused
 * shape is logged and skipped, and fixtures made before it stay in place.
 */
#include "platform/physics/FixtureBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/Box2dConversions.h"

namespace engine {

namespace {

// Twice the signed area of the triangle a, b, c: (0,0), (2,0), (0,1) gives 2.
float Cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return b2Cross(b - a, c - a);
}

// Box2D asserts on polygons that weld down to fewer than three corners or have no area; find
// out first. Any three corners spanning some area keep the hull's area above it.
bool HasArea(const b2Vec2* points, int count) {
  constexpr float kMinimumDoubleArea = 1e-5f;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      for (int k = j + 1; k < count; ++k)
        if (std::fabs(Cross(points[i], points[j], points[k])) > kMinimumDoubleArea) return true;
  return false;
}

// Corners must lie more than half of b2_linearSlop apart, hence 0.25 on the squared distance. NaN
// passes this test, so Polygon checks for finite points first.
bool WellSpaced(const b2Vec2* points, int count) {
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (b2DistanceSquared(points[i], points[j]) <= 0.25f * b2_linearSlop * b2_linearSlop)
        return false;
  return true;
}

}  // namespace

FixtureBuilder::FixtureBuilder(b2Body& body, const b2FixtureDef& settings,
                               const SceneObject& collider_object, const SceneObject& body_object,
                               Vec2 offset, std::vector<b2Fixture*>& made)
    : body_(body),
      settings_(settings),
      collider_object_(collider_object),
      body_position_(body_object.position()),
      body_rotation_(body_object.rotation()),
      offset_(offset),
      made_(made) {}

// The offset is added before the object's transform, so it scales and turns with the object. The
// body's frame has no scale, so undoing its position and rotation is enough.
b2Vec2 FixtureBuilder::ToBody(Vec2 local) const {
  Vec2 world = collider_object_.TransformPoint(local + offset_);
  return ToB2(Rotated(world - body_position_, -body_rotation_));
}

// CreateFixture clones the shape, so callers may pass one from their own stack.
void FixtureBuilder::Add(const b2Shape& shape) {
  b2FixtureDef definition = settings_;
  definition.shape = &shape;
  made_.push_back(body_.CreateFixture(&definition));
}

void FixtureBuilder::Circle(Vec2 center, float radius) {
  Vec2 scale = collider_object_.scale();
  // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale (2,
  // -3) gives 1.5.
  float scaled = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // Negated so that NaN is refused; infinity needs Finite.
  if (!(scaled > b2_linearSlop) || !Finite(scaled)) {
    log::Error("Circle collider on '{}' has no size (radius {})", collider_object_.name(), radius);
    return;
  }
  b2Vec2 at = ToBody(center);
  if (!Finite(FromB2(at))) {
    log::Error("Circle collider on '{}' is not at a number", collider_object_.name());
    return;
  }
  b2CircleShape shape;
  shape.m_p = at;
  shape.m_radius = scaled;
  Add(shape);
}

void FixtureBuilder::Polygon(std::span<const Vec2> corners) {
  int count = static_cast<int>(corners.size());
  if (count < 3 || count > b2_maxPolygonVertices) {
    log::Error("Polygon collider on '{}' has {} corners; it needs 3 to {}", collider_object_.name(),
               count, b2_maxPolygonVertices);
    return;
  }
  b2Vec2 points[b2_maxPolygonVertices];
  bool finite = true;
  for (int i = 0; i < count; ++i) {
    points[i] = ToBody(corners[static_cast<size_t>(i)]);
    finite = finite && Finite(FromB2(points[i]));
  }
  if (!finite || !WellSpaced(points, count) || !HasArea(points, count)) {
    log::Error("Polygon collider on '{}' is flat, has corners on top of each other or not numbers",
               collider_object_.name());
    return;
  }
  b2PolygonShape shape;
  shape.Set(points, count);
  Add(shape);
}

void FixtureBuilder::Segment(Vec2 a, Vec2 b) {
  b2Vec2 from = ToBody(a);
  b2Vec2 to = ToBody(b);
  // NaN fails the comparison, so it is refused here too.
  if (!(b2DistanceSquared(from, to) > b2_linearSlop * b2_linearSlop)) {
    log::Error("Edge collider on '{}' has a segment of no length (or not a number)",
               collider_object_.name());
    return;
  }
  b2EdgeShape shape;
  shape.SetTwoSided(from, to);
  Add(shape);
}

}  // namespace engine
