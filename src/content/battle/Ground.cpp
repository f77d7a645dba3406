#include "content/battle/Ground.h"

#include "content/Layout.h"
#include "content/battle/CollisionLayers.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"

namespace gatehold::content {

namespace {

// The castle's wall below the wall walk, from the castle's pivot (the middle of its base): from
// its left edge to its right face, up to the walk where the hero's feet are.
constexpr float kCastleLeft = -2.80f;
constexpr float kWallTop = layout::kHeroOnWall.y;

engine::BoxCollider& WorldBox(engine::SceneObject& object, engine::Vec2 size, engine::Vec2 offset) {
  auto& box = object.AddComponent<engine::BoxCollider>(size);
  box.set_offset(offset);
  box.set_layer(layers::kWorld);
  box.set_mask(layers::kWorldMask);
  return box;
}

}  // namespace

GroundObjects BuildGround(engine::Runtime& runtime) {
  GroundObjects made;
  engine::SceneObject& ground = runtime.CreateObject("Ground");
  ground.set_position({0.0f, layout::kGroundY});
  WorldBox(ground, {kGroundRight - kGroundLeft, kGroundThickness},
           {(kGroundLeft + kGroundRight) / 2.0f, -kGroundThickness / 2.0f});
  made.ground = &ground;

  engine::SceneObject& wall = runtime.CreateObject("CastleWall");
  wall.set_position(layout::kCastle);
  float width = layout::kCastleFace - kCastleLeft;
  WorldBox(wall, {width, kWallTop}, {kCastleLeft + width / 2.0f, kWallTop / 2.0f});
  made.castle_wall = &wall;
  return made;
}

}  // namespace gatehold::content
