#pragma once

#include "platform/Vec2.h"

namespace engine {

class SceneObject;

// Ready-made procedural moves for the `show` of animation states. Each takes a pose and returns
// it moved, so moves compose (Tilt(Bob(rest, ...), ...)); ApplyPose writes the result to a
// visual child object's local transform, leaving the body object (and its physics) alone.
struct Pose {
  Vec2 position;
  float rotation = 0.0f;  // degrees
  Vec2 scale{1.0f, 1.0f};
};

namespace moves {

// Up and down by `height` around the pose, once per `period` seconds.
Pose Bob(Pose pose, float time, float height, float period);
// Wider and flatter, then narrower and taller, by `amount` (0.1 = 10%), keeping the area.
Pose SquashStretch(Pose pose, float time, float amount, float period);
// Rocks by up to `degrees` either way.
Pose Tilt(Pose pose, float time, float degrees, float period);
// A side-to-side tremble of `amplitude` at `frequency` per second, dying out over `duration`.
Pose Shake(Pose pose, float time, float amplitude, float frequency, float duration);
// Leans back by `wind_up_degrees` until `release` (normalised time 0..1), then swings forward
// to `throw_degrees` by the end: a throw's arm or a strike's body.
Pose WindUpThrow(Pose pose, float normalized_time, float wind_up_degrees, float throw_degrees,
                 float release);
// An alpha that goes from `from` to `to` over the state; for tints.
float Fade(float from, float to, float normalized_time);

}  // namespace moves

// Writes only what differs from the visual's transform, so an unchanged part keeps its
// transform version.
void ApplyPose(SceneObject& visual, const Pose& pose);

}  // namespace engine
