#include "content/battle/EnemyAnimations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/animation/Moves.h"
#include "platform/graphics/Sprite.h"

namespace gatehold::content {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPrepareSeconds = 0.25f;
constexpr float kIdlePeriod = 1.2f;
constexpr float kDeathSeconds = 1.2f;
constexpr float kFallOverShare = 0.5f;      // of the death: toppling, then fading
constexpr float kFallOverDegrees = -80.0f;  // backwards, away from the castle
constexpr float kTumbleDegrees = 200.0f;    // a flier spins as it drops

float EaseOut(float share) {
  share = std::clamp(share, 0.0f, 1.0f);
  return 1.0f - (1.0f - share) * (1.0f - share);
}

// Writes a pose, a picture and an alpha to the enemy's "Visual" child (the alpha to the
// pictures on it too). The picture is only
// assigned when it changes, so playing costs no allocation.
void Present(const engine::AnimationFrame& frame, const engine::Pose& pose,
             std::string_view picture, float alpha) {
  engine::SceneObject* visual = frame.figure;
  if (!visual) return;
  engine::ApplyPose(*visual, pose);
  if (engine::Sprite* sprite = frame.figure_sprite) {
    if (sprite->picture != picture) sprite->picture.assign(picture);
    sprite->color.a = alpha;
  }
  // Pictures drawn on the figure (a boss's weak parts) fade with it.
  for (engine::SceneObject* part : visual->children())
    if (auto* sprite = part->GetComponent<engine::Sprite>()) sprite->color.a = alpha;
}

void ShowWalk(const EnemyLook& look, const engine::AnimationFrame& frame) {
  engine::Pose pose;
  if (look.flies) {
    pose = engine::moves::Bob(pose, frame.time, look.walk_bob, look.walk_period * 2.0f);
    pose = engine::moves::SquashStretch(pose, frame.time, 0.08f, look.walk_period);
  } else {
    // A hop per step: never below the feet.
    pose.position.y =
        look.walk_bob * std::abs(std::sin(kTwoPi * frame.time / (2.0f * look.walk_period)));
    pose = engine::moves::Tilt(pose, frame.time, 3.0f, 2.0f * look.walk_period);
  }
  Present(frame, pose, look.picture, 1.0f);
}

void ShowPrepare(const EnemyLook& look, const engine::AnimationFrame& frame) {
  // Settles into its stance: a squash that dies out.
  float amount = 0.06f * (1.0f - frame.normalized_time);
  engine::Pose pose = engine::moves::SquashStretch({}, frame.time, amount, kPrepareSeconds);
  Present(frame, pose, look.picture, 1.0f);
}

void ShowIdle(const EnemyLook& look, const engine::AnimationFrame& frame) {
  engine::Pose pose = look.flies ? engine::moves::Bob({}, frame.time, look.walk_bob, kIdlePeriod)
                                 : engine::moves::SquashStretch({}, frame.time, 0.03f, kIdlePeriod);
  Present(frame, pose, look.picture, 1.0f);
}

void ShowAttack(const EnemyLook& look, const engine::AnimationFrame& frame) {
  float release = std::clamp(look.blow_at / look.attack_seconds, 0.05f, 0.95f);
  float t = frame.normalized_time;
  engine::Pose pose;
  bool struck = t >= release;
  float follow = struck ? (t - release) / (1.0f - release) : 0.0f;
  if (look.flies) {
    // A dive: down to the castle by the blow, talons out, then back up to its height.
    float depth = struck ? 1.0f - EaseOut(follow) : (t / release) * (t / release);
    pose.position.y = -look.dive * depth;
    pose.rotation = 25.0f * depth;
    bool talons = t >= 0.6f * release && follow < 0.5f;
    Present(frame, pose, talons ? look.attack_picture : look.picture, 1.0f);
    return;
  }
  if (!struck) {
    // Winds up: leans back and draws away a little.
    float share = EaseOut(t / release);
    pose.rotation = -0.5f * look.strike_degrees * share;
    pose.position.x = 0.1f * share;
    Present(frame, pose, look.picture, 1.0f);
    return;
  }
  // The blow, then back to the stance.
  float left = (1.0f - follow) * (1.0f - follow);
  pose.rotation = look.strike_degrees * left;
  pose.position.x = -look.lunge * left;
  Present(frame, pose, follow < 0.5f ? look.attack_picture : look.picture, 1.0f);
}

void ShowDeath(const EnemyLook& look, const engine::AnimationFrame& frame) {
  float t = frame.normalized_time;
  engine::Pose pose;
  if (look.flies) {
    pose.rotation = kTumbleDegrees * t;
  } else {
    // Topples about its feet; lifted as it goes, so that its back stays out of the ground.
    pose.rotation = kFallOverDegrees * EaseOut(t / kFallOverShare);
    pose.position.y =
        0.25f * look.picture_size.x * std::abs(std::sin(pose.rotation * engine::kDegreesToRadians));
  }
  float alpha =
      t < kFallOverShare
          ? 1.0f
          : engine::moves::Fade(1.0f, 0.0f, (t - kFallOverShare) / (1.0f - kFallOverShare));
  Present(frame, pose, look.picture, alpha);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BuildEnemyController(const EnemyLook& look) {
  auto show = [look](void (*draw)(const EnemyLook&, const engine::AnimationFrame&)) {
    return [look, draw](const engine::AnimationFrame& frame) { draw(look, frame); };
  };

  engine::AnimationState walk{.name = "Walk", .length = look.walk_period, .loop = true};
  walk.show = show(ShowWalk);
  engine::AnimationState prepare{.name = "Prepare", .length = kPrepareSeconds};
  prepare.events = {{kPrepareSeconds, "Prep"}};
  prepare.show = show(ShowPrepare);
  engine::AnimationState idle{.name = "Idle", .length = kIdlePeriod, .loop = true};
  idle.show = show(ShowIdle);
  engine::AnimationState attack{.name = "Attack", .length = look.attack_seconds, .next = "Idle"};
  attack.events = {{look.blow_at, std::string(look.blow_operation)}};
  if (!look.summon_operation.empty())
    attack.events.push_back({look.blow_at, std::string(look.summon_operation)});
  attack.show = show(ShowAttack);
  engine::AnimationState death{.name = "Death", .length = kDeathSeconds};
  if (look.flies) death.events.push_back({0.0f, "Falling"});
  if (!look.summon_operation.empty())
    death.events.push_back({0.0f, std::string(look.summon_operation)});
  death.events.push_back({kDeathSeconds, "Inactive"});
  death.show = show(ShowDeath);

  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {walk, prepare, idle, attack, death};
  layer.transitions = {
      {"Walk", "Prepare", "Prepare"},  {"Prepare", "PrepareTo", "Idle"},
      {"Prepare", "Attack", "Attack"}, {"Idle", "Attack", "Attack"},
      {"", "Death", "Death"},          {"Death", "AfterDeath", "Walk"},
  };
  layer.entry = "Walk";
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, std::string(look.kind), "Visual");
}

}  // namespace gatehold::content
