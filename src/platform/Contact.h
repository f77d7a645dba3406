#pragma once

#include <string_view>

#include "platform/Vec2.h"

namespace engine {

class Component;
class SceneObject;

// A contact that began in the last physics step, as one side sees it. The other object may be
// deactivated by an earlier hook of the same step; it is never removed before the frame ends.
struct Contact {
  SceneObject* other = nullptr;
  Component* other_collider = nullptr;
  std::string_view other_tag;
  Component* own_collider = nullptr;
  Vec2 point;
  Vec2 normal;  // from this object towards the other
};

}  // namespace engine
