/*
 * Moves scene objects over time, using a pool of records whose slots are reused. Start fills a
 * slot and returns a handle with its index and generation; Animate then advances the live records
 * and has Place set the positions. When a tween ends, is cancelled or loses its object, Free gives
 * the slot back and raises its generation, so that Find no longer matches older handles.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace engine {

namespace {
// Frame times summed in single precision fall a hair short of a round number of seconds.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

Tween TweenSystem::Move(SceneObject& object, Vec2 to, float seconds,
                        std::function<void()> on_complete) {
  return Start(object, Kind::kMove, to, 0.0f, seconds, std::move(on_complete));
}

Tween TweenSystem::MoveX(SceneObject& object, float to_x, float seconds,
                         std::function<void()> on_complete) {
  // The zero stands for the axis that this kind leaves alone; Place never reads it.
  return Start(object, Kind::kMoveX, {to_x, 0.0f}, 0.0f, seconds, std::move(on_complete));
}

Tween TweenSystem::MoveY(SceneObject& object, float to_y, float seconds,
                         std::function<void()> on_complete) {
  return Start(object, Kind::kMoveY, {0.0f, to_y}, 0.0f, seconds, std::move(on_complete));
}

Tween TweenSystem::Jump(SceneObject& object, Vec2 to, float height, float seconds,
                        std::function<void()> on_complete) {
  return Start(object, Kind::kJump, to, height, seconds, std::move(on_complete));
}

// Takes the object's present position as the start. Other tweens of the same object keep running,
// so a caller that wants to replace them cancels them first.
Tween TweenSystem::Start(SceneObject& object, Kind kind, Vec2 to, float height, float seconds,
                         std::function<void()> on_complete) {
  if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(height) ||
      !std::isfinite(seconds)) {
    log::Error("Tween of '{}' refused: target, height or time is not a number", object.name());
    return Tween();
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& record = records_[index];
  record.object = HandleOf(object);
  record.object_id = object.id();
  record.kind = kind;
  record.live = true;
  // Not moved by a pass that is running now (a completion callback started it).
  record.started_pass = pass_;
  record.from = object.position();
  record.to = to;
  record.height = height;
  record.seconds = std::max(seconds, 0.0f);  // a time already over completes next frame
  record.elapsed = 0.0f;
  record.on_complete = std::move(on_complete);
  ++running_;
  return Tween(this, index, record.generation);
}

void TweenSystem::Animate(float delta_seconds) {
  // A step of zero or less changes nothing, not even the pass number.
  if (delta_seconds <= 0.0f) return;
  ++pass_;
  // Callbacks may start tweens, which can grow the pool: index, and look the record up afresh.
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& record = records_[i];
    // A tween started by a callback in this pass carries the current number and waits for the next
    // one. A tween started between passes carries an older number and moves at once.
    if (!record.live || record.started_pass == pass_) continue;
    SceneObject* object = record.object.get();
    // When the object is gone or on its way out, the tween ends without its callback.
    if (!object || object->pending_removal()) {
      Free(i);
      continue;
    }
    // The elapsed time stands still as well, so the tween goes on from the same point once the
    // object is active again.
    if (!object->active()) continue;
    record.elapsed += delta_seconds;
    // A tween of zero seconds takes the first branch, so there is no division by zero. At 0.999995
    // of 1 second the tolerance already counts it as finished.
    float progress =
        record.elapsed + kEndTolerance >= record.seconds ? 1.0f : record.elapsed / record.seconds;
    Place(record, *object, progress);
    if (progress < 1.0f) continue;
    // The callback is moved out before Free clears it, and the slot is freed before the call. The
    // callback may start a tween that reuses this slot or grows the pool, so `record` must not be
    // touched after it.
    std::function<void()> done = std::move(record.on_complete);
    Free(i);
    if (done) done();
  }
}

void TweenSystem::Place(const Record& record, SceneObject& object, float progress) {
  bool end = progress >= 1.0f;
  // The end uses the target itself, so no rounding from Lerp remains.
  Vec2 along = end ? record.to : Lerp(record.from, record.to, progress);
  // Starts from the current position, so a one-axis tween keeps whatever another tween or the game
  // has set on the other axis.
  Vec2 position = object.position();
  switch (record.kind) {
    case Kind::kMove:
      position = along;
      break;
    case Kind::kMoveX:
      position.x = along.x;
      break;
    case Kind::kMoveY:
      position.y = along.y;
      break;
    case Kind::kJump:
      position = along;
      // 4p(1 - p) is 0 at both ends and 1 halfway: a height of 80 adds 60 at a quarter of the way
      // and 80 at the middle.
      if (!end) position.y += record.height * 4.0f * progress * (1.0f - progress);
      break;
  }
  object.set_position(position);
}

// Finds the tweens by object id and frees them without calling their callbacks; returns how many
// there were.
int TweenSystem::CancelAll(const SceneObject& object) {
  int cancelled = 0;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    if (records_[i].live && records_[i].object_id == object.id()) {
      Free(i);
      ++cancelled;
    }
  }
  return cancelled;
}

// Call it only for a live slot: a second call would put the index on the free list twice, and two
// tweens would then share one record.
void TweenSystem::Free(uint32_t index) {
  Record& record = records_[index];
  record.live = false;
  ++record.generation;
  record.object.reset();
  record.on_complete = nullptr;
  free_.push_back(index);
  --running_;
}

// Needs both a live slot and a matching generation, since the slot may by now belong to a later
// tween.
TweenSystem::Record* TweenSystem::Find(uint32_t index, uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  Record& record = records_[index];
  return record.live && record.generation == generation ? &record : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(uint32_t index, uint32_t generation) const {
  if (index >= records_.size()) return nullptr;
  const Record& record = records_[index];
  return record.live && record.generation == generation ? &record : nullptr;
}

void TweenSystem::SetCallback(uint32_t index, uint32_t generation, std::function<void()> callback) {
  if (Record* record = Find(index, generation)) record->on_complete = std::move(callback);
}

void TweenSystem::Cancel(uint32_t index, uint32_t generation) {
  // A handle whose tween has ended finds nothing here, so cancelling twice is harmless.
  if (Find(index, generation)) Free(index);
}

}  // namespace engine
