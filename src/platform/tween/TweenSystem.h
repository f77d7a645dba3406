#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"
#include "platform/tween/Tween.h"

namespace engine {

class SceneObject;

// Tweens of objects' world positions, with linear easing, on game time (stage 7 of the frame):
// at time scale 0 they stand still. A tween starts from where its object is when it is started,
// waits while its object is inactive, and dies silently when the object is removed. A kinematic
// body on a tweened object follows it at the next physics step.
//
// Completion callbacks run after the tween has ended, so they may start or cancel tweens (those
// started there first move in the next frame). The records are pooled, so starting and running
// tweens does not reach the heap once the pool has grown to the battle's needs.
class TweenSystem : public RuntimeSystem {
 public:
  // Room for a busy battle's walks and falls, so the first of them do not grow the tables.
  static constexpr size_t kReserved = 256;
  TweenSystem() {
    records_.reserve(kReserved);
    free_.reserve(kReserved);
  }
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  Tween Move(SceneObject& object, Vec2 to, float seconds, std::function<void()> on_complete = {});
  // Only x (or only y) moves; the other coordinate stays free for other tweens or code.
  Tween MoveX(SceneObject& object, float to_x, float seconds,
              std::function<void()> on_complete = {});
  Tween MoveY(SceneObject& object, float to_y, float seconds,
              std::function<void()> on_complete = {});
  // One parabolic hop to `to`, peaking `height` above the straight line halfway through.
  Tween Jump(SceneObject& object, Vec2 to, float height, float seconds,
             std::function<void()> on_complete = {});

  // Cancels every tween on the object's position; none of them completes. Returns how many.
  int CancelAll(const SceneObject& object);
  size_t running_count() const { return running_; }

  void Animate(float delta_seconds) override;

 private:
  friend class Tween;

  enum class Kind : uint8_t { kMove, kMoveX, kMoveY, kJump };

  struct Record {
    Handle<SceneObject> object;
    unsigned long long object_id = 0;
    Kind kind = Kind::kMove;
    bool live = false;
    uint32_t generation = 0;
    unsigned long long started_pass = 0;
    Vec2 from;
    Vec2 to;
    float height = 0.0f;
    float seconds = 0.0f;
    float elapsed = 0.0f;
    std::function<void()> on_complete;
  };

  Tween Start(SceneObject& object, Kind kind, Vec2 to, float height, float seconds,
              std::function<void()> on_complete);
  static void Place(const Record& record, SceneObject& object, float progress);
  void Free(uint32_t index);
  Record* Find(uint32_t index, uint32_t generation);
  const Record* Find(uint32_t index, uint32_t generation) const;
  void SetCallback(uint32_t index, uint32_t generation, std::function<void()> callback);
  void Cancel(uint32_t index, uint32_t generation);
  bool IsRunning(uint32_t index, uint32_t generation) const {
    return Find(index, generation) != nullptr;
  }

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  size_t running_ = 0;
  unsigned long long pass_ = 0;
};

}  // namespace engine
