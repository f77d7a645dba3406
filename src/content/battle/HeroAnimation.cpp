/*
 * Each of the hero's five animation states pairs a length with a show function that works out the
 * pose from the time spent in that state, so no pose carries over from one frame to the next.
 * HeroController puts the states into one layer and joins them by triggers and by each state's
 * `next`. The show functions all end in Show, which sets the pose and the tint together. The
 * throw's timing comes from the header's constants, which both the drawing and the "Shooting"
 * event use.
 */
#include "content/battle/HeroAnimation.h"

#include <algorithm>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Moves.h"
#include "platform/graphics/Sprite.h"

namespace gatehold::content {

namespace {

constexpr engine::Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTired{0.72f, 0.76f, 0.88f, 1.0f};

constexpr float kWindUpSeconds = 0.18f;
constexpr float kLeanBackDegrees = 10.0f;  // counter-clockwise: away from the enemies
constexpr float kFollowThroughDegrees = -14.0f;
constexpr float kBreathPeriod = 1.6f;

// Every state passes its tint here, so the grey of exhaustion goes as soon as Idle is shown again.
// A frame without a figure draws nothing, and one without a sprite still gets its pose.
void Show(const engine::AnimationFrame& frame, const engine::Pose& pose, engine::Color tint) {
  if (!frame.figure) return;
  engine::ApplyPose(*frame.figure, pose);
  if (frame.figure_sprite) frame.figure_sprite->color = tint;
}

// How far `time` has come from `from` to `to`, held within 0..1: Share(0.14, 0.08, 0.20) is 0.5.
// An empty or reversed span counts as finished, which also avoids dividing by zero.
float Share(float time, float from, float to) {
  return to > from ? std::clamp((time - from) / (to - from), 0.0f, 1.0f) : 1.0f;
}

void ShowIdle(const engine::AnimationFrame& frame) {
  engine::Pose pose = engine::moves::Bob({}, frame.time, 0.025f, kBreathPeriod);
  Show(frame, engine::moves::SquashStretch(pose, frame.time, 0.015f, kBreathPeriod), kPlain);
}

void ShowWindUp(const engine::AnimationFrame& frame) {
  engine::Pose pose;
  // Eases out, fast at first and then settling: halfway through, at 0.09 s, lean is 1 - 0.5 * 0.5
  // = 0.75 and the hero is already 7.5 degrees back.
  float lean = 1.0f - (1.0f - Share(frame.time, 0.0f, kWindUpSeconds)) *
                          (1.0f - Share(frame.time, 0.0f, kWindUpSeconds));
  pose.rotation = kLeanBackDegrees * lean;
  pose.scale = {1.0f - 0.03f * lean, 1.0f + 0.02f * lean};
  // Held ready, trembling a little.
  Show(frame, engine::moves::Tilt(pose, frame.time, 0.8f * lean, 0.25f), kPlain);
}

void ShowThrow(const engine::AnimationFrame& frame) {
  engine::Pose pose;
  // The swing starts from the full backward lean whether or not a wind-up came before. It turns
  // from 10 to -14 degrees by the release, passing -2 at 0.04 s; the second half starts at the
  // same -14 and returns to upright, so the rotation has no jump between them.
  if (frame.time < kHeroReleaseSeconds) {
    float swing = Share(frame.time, 0.0f, kHeroReleaseSeconds);
    pose.rotation = kLeanBackDegrees + (kFollowThroughDegrees - kLeanBackDegrees) * swing;
  } else {
    float back = Share(frame.time, kHeroReleaseSeconds, kHeroThrowSeconds);
    pose.rotation = kFollowThroughDegrees * (1.0f - back);
    pose.position.x = 0.06f * (1.0f - back);
  }
  Show(frame, pose, kPlain);
}

constexpr float kSlumpSeconds = 0.3f;

// The slump at a given depth, 0 upright and 1 fully sunk. ShowSlumping ends on Slumped(1) and
// ShowTired breathes around the same pose, so the two states join up.
engine::Pose Slumped(float slump) {
  engine::Pose pose;
  pose.rotation = -7.0f * slump;
  pose.position.y = -0.05f * slump;
  pose.scale = {1.0f + 0.04f * slump, 1.0f - 0.07f * slump};
  return pose;
}

void ShowSlumping(const engine::AnimationFrame& frame) {
  Show(frame, Slumped(Share(frame.time, 0.0f, kSlumpSeconds)), kTired);
}

void ShowTired(const engine::AnimationFrame& frame) {
  // Heavy, slow breaths.
  Show(frame, engine::moves::SquashStretch(Slumped(1.0f), frame.time, 0.03f, 1.2f), kTired);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> HeroController() {
  engine::AnimationState idle{.name = "Idle", .length = kBreathPeriod, .loop = true};
  idle.show = ShowIdle;
  engine::AnimationState wind_up{.name = "PreShoot", .length = kHeroWindUpHoldSeconds};
  wind_up.next = "Idle";
  wind_up.show = ShowWindUp;
  engine::AnimationState shoot{.name = "Shoot", .length = kHeroThrowSeconds};
  shoot.next = "Idle";
  // Fires at the same moment at which ShowThrow turns from swing to recovery; both read
  // kHeroReleaseSeconds, so they move together.
  shoot.events = {{kHeroReleaseSeconds, "Shooting"}};
  shoot.show = ShowThrow;
  engine::AnimationState slump{.name = "Exhausted", .length = kSlumpSeconds};
  slump.next = "Tired";
  slump.show = ShowSlumping;
  // Ends only by "Recovered"; the breathing loops in the meantime.
  engine::AnimationState tired{.name = "Tired", .length = 1.2f, .loop = true};
  tired.show = ShowTired;

  // No transition leaves "Shoot": a throw once begun plays its full length and returns to Idle
  // through `next`.
  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {idle, wind_up, shoot, slump, tired};
  layer.entry = "Idle";
  // In Idle, exhaustion comes first, then a throw (which may come without a wind-up when the
  // touch began outside the aiming area), then a wind-up.
  layer.transitions = {
      {"Idle", "Exhausted", "Exhausted"}, {"Idle", "Shoot", "Shoot"},
      {"Idle", "PreShoot", "PreShoot"},   {"Idle", "NotShooted", "Idle"},
      {"Idle", "Recovered", "Idle"},      {"PreShoot", "Shoot", "Shoot"},
      {"PreShoot", "NotShooted", "Idle"}, {"PreShoot", "Exhausted", "Exhausted"},
      {"Exhausted", "Recovered", "Idle"}, {"Tired", "Recovered", "Idle"},
  };
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "Hero", "Visual");
}

}  // namespace gatehold::content
