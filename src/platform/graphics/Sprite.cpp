/*
 * Registers a sprite with Graphics on creation, unregisters it on destruction, and works out its
 * world size, binding the picture only when no height is set.
 */
#include "platform/graphics/Sprite.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/graphics/Graphics.h"

namespace engine {

Sprite::~Sprite() {
  if (graphics_) graphics_->Unregister(*this);
}

void Sprite::OnCreated() {
  graphics_ = runtime().FindSystem<Graphics>();
  if (!graphics_) {
    log::Error("Sprite on {}: there is no Graphics system; it draws nothing", object().name());
    return;
  }
  graphics_->Register(*this);
}

Vec2 Sprite::size() {
  if (height > 0.0f) return {width, height};
  float aspect = graphics_ ? binding_.Bind(graphics_->pictures(), picture).aspect : 1.0f;
  // A width of 2 with an aspect of 0.5 gives a height of 4.
  return {width, aspect > 0.0f ? width / aspect : width};
}

}  // namespace engine
