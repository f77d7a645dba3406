#include "app/AutoplayTargets.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/Enemy.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"

namespace gatehold::app {

namespace {

// Right of this an enemy has not come onto the field yet.
constexpr float kFieldRight = 9.5f;

// The middle of the enemy's body, and how far up and down from it a projectile still hits.
MovingTarget TargetOf(const Enemy& enemy) {
  const engine::SceneObject& object = enemy.object();
  MovingTarget target{object.position(), enemy.speed, enemy.target};
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(enemy.me.get())) {
    engine::Vec2 scale{std::abs(object.scale().x), std::abs(object.scale().y)};
    engine::Vec2 size{box->size().x * scale.x, box->size().y * scale.y};
    // A projectile meets the body at its front: aim a little way into it.
    target.aim = object.position() + engine::Vec2{box->offset().x * scale.x - 0.25f * size.x,
                                                  box->offset().y * scale.y};
    target.half_height = 0.5f * size.y;
  } else {
    target.aim.y += 0.6f;
  }
  target.stop_x = std::min(target.stop_x + (target.aim.x - object.position().x), target.aim.x);
  return target;
}

// Seconds until the enemy stands at its stop and strikes; 0 for those already there.
float SecondsToArrival(const Enemy& enemy) {
  float ahead = enemy.object().position().x - enemy.target;
  if (ahead <= 0.05f || enemy.speed <= 0.0f) return 0.0f;
  return ahead / enemy.speed;
}

}  // namespace

void AutoplayTargets::Choose(engine::Runtime& runtime) {
  runtime.FindObjectsOfType(enemies_);
  targets_.clear();
  ranks_.clear();
  for (const Enemy* enemy : enemies_) {
    if (enemy->current_healt <= 0 || !enemy->object().CompareTag("Enemy")) continue;
    if (enemy->object().position().x > kFieldRight) continue;
    targets_.push_back(TargetOf(*enemy));
    // Those that strike soonest first; among those striking, the nearest to the castle.
    ranks_.push_back(SecondsToArrival(*enemy) + 0.001f * enemy->object().position().x);
  }
  order_.resize(targets_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(),
            [&](size_t a, size_t b) { return ranks_[a] < ranks_[b]; });
  ranked_.clear();
  for (size_t i : order_) ranked_.push_back(targets_[i]);
  targets_.swap(ranked_);
}

}  // namespace gatehold::app
