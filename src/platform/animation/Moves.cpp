#include "platform/animation/Moves.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/SceneObject.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

float Wave(float time, float period) {
  return period > 0.0f ? std::sin(kTwoPi * time / period) : 0.0f;
}

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameBits(Vec2 a, Vec2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

}  // namespace

namespace moves {

Pose Bob(Pose pose, float time, float height, float period) {
  pose.position.y += height * Wave(time, period);
  return pose;
}

Pose SquashStretch(Pose pose, float time, float amount, float period) {
  float wide = 1.0f + amount * Wave(time, period);
  pose.scale = {pose.scale.x * wide, pose.scale.y / wide};
  return pose;
}

Pose Tilt(Pose pose, float time, float degrees, float period) {
  pose.rotation += degrees * Wave(time, period);
  return pose;
}

Pose Shake(Pose pose, float time, float amplitude, float frequency, float duration) {
  float left = duration > 0.0f ? 1.0f - Clamp01(time / duration) : 0.0f;
  pose.position.x += amplitude * left * std::sin(kTwoPi * frequency * time);
  return pose;
}

Pose WindUpThrow(Pose pose, float normalized_time, float wind_up_degrees, float throw_degrees,
                 float release) {
  float t = Clamp01(normalized_time);
  release = std::clamp(release, 0.01f, 0.99f);
  if (t < release) {
    // Ease into the wind-up so the lean slows before the throw.
    float share = t / release;
    pose.rotation += wind_up_degrees * (1.0f - (1.0f - share) * (1.0f - share));
  } else {
    float share = (t - release) / (1.0f - release);
    pose.rotation += wind_up_degrees + (throw_degrees - wind_up_degrees) * share;
  }
  return pose;
}

float Fade(float from, float to, float normalized_time) {
  return from + (to - from) * Clamp01(normalized_time);
}

}  // namespace moves

void ApplyPose(SceneObject& visual, const Pose& pose) {
  // Most frames of a pose change one of the three at most (a squash, a tilt): the others keep
  // their transform version. Bits, not values, so that a -0 still replaces a 0.
  if (!SameBits(visual.local_position(), pose.position)) visual.set_local_position(pose.position);
  if (!SameBits(visual.local_rotation(), pose.rotation)) visual.set_local_rotation(pose.rotation);
  if (!SameBits(visual.local_scale(), pose.scale)) visual.set_local_scale(pose.scale);
}

}  // namespace engine
