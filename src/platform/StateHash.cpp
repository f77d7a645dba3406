/*
 * Reduces a runtime's state to one 64-bit number. HashOf passes a fresh hasher to HashState, which
 * feeds it the frame-wide values, then the objects with their components, then the preferences.
 * The hash depends on order, so rearranging the Add calls changes the result for the same state.
 */
#include "platform/StateHash.h"

#include <variant>

#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/TaskScheduler.h"

namespace engine {

void Runtime::HashState(StateHasher& hasher) const {
  hasher.Add(static_cast<uint64_t>(frame_));
  hasher.Add(clock_.time());
  hasher.Add(clock_.time_scale());
  hasher.Add(physics_accumulator_);
  hasher.Add(random_->draws());
  hasher.Add(random_->last_draw());
  // Ended tasks still awaiting Collect are not counted, so the moment of collection leaves the
  // hash alone.
  hasher.Add(static_cast<uint64_t>(tasks_->running_count()));
  hasher.Add(current_scene_);
  // Objects in the order of making, which is the order of the game's own calls.
  for (const auto& object : objects_) {
    if (object->pending_removal_ || object->interface_only_) continue;
    hasher.Add(static_cast<uint64_t>(object->id()));
    hasher.Add(object->active());
    Vec2 position = object->position();  // a walk up the parents: once, not for each axis
    hasher.Add(position.x);
    hasher.Add(position.y);
    hasher.Add(object->rotation());
    for (const auto& component : object->components()) {
      hasher.Add(component->active());
      component->HashState(hasher);
    }
  }
  for (const auto& [key, value] : preferences_->AllValues()) {
    // The length goes in before the characters, so key "ab" with value "c" feeds different bytes
    // than "a" with "bc".
    hasher.Add(std::string_view(key));
    if (const int* number = std::get_if<int>(&value)) {
      hasher.Add(*number);
    } else {
      hasher.Add(std::string_view(std::get<std::string>(value)));
    }
  }
}

uint64_t HashOf(const Runtime& runtime) {
  StateHasher hasher;
  runtime.HashState(hasher);
  return hasher.value();
}

}  // namespace engine
