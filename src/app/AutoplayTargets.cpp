#include "app/AutoplayTargets.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/BigBoss.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PartCollider.h"
#include "game/enemies/Ratbarb.h"
#include "game/enemies/Tree_BOSS.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"

namespace gatehold::app {

namespace {

// Right of this an enemy has not come onto the field yet.
constexpr float kFieldRight = 9.5f;
constexpr float kBodyMiddle = 0.6f;       // above the feet, for a body without a box
constexpr float kShortestPeriod = 1.0f;   // an enemy that attacks without pause still needs time
constexpr float kSummonerThreat = 40.0f;  // a tree's minions, in damage a second
constexpr float kArrivalSeconds = 4.0f;   // a walk this long halves the threat
constexpr float kWeakPartHalfHeight = 0.2f;

// The middle of the body, and how far up and down from it a projectile still hits.
MovingTarget TargetOf(const engine::SceneObject& object, const engine::Collider* collider,
                      float speed, float stop_x) {
  MovingTarget target{object.position(), speed, stop_x};
  if (const auto* box = collider ? collider->As<engine::BoxCollider>() : nullptr) {
    engine::Vec2 scale{std::abs(object.scale().x), std::abs(object.scale().y)};
    engine::Vec2 size{box->size().x * scale.x, box->size().y * scale.y};
    // A projectile meets the body at its front: aim a little way into it.
    target.aim = object.position() + engine::Vec2{box->offset().x * scale.x - 0.25f * size.x,
                                                  box->offset().y * scale.y};
    target.half_height = 0.5f * size.y;
  } else {
    target.aim.y += kBodyMiddle;
  }
  target.stop_x = std::min(target.stop_x + (target.aim.x - object.position().x), target.aim.x);
  return target;
}

// Damage a second once it stands at its stop, less the further it still has to walk; those
// that strike soonest and hardest come first.
float Threat(float dmg, float period, float x, float stop_x, float speed) {
  float dps = dmg / std::max(period, kShortestPeriod);
  float walk = speed > 0.0f ? std::max(0.0f, x - stop_x) / speed : 0.0f;
  return dps / (1.0f + walk / kArrivalSeconds);
}

// A Ratbarb's weak part that faces the castle best (the leftmost): the armour takes 1 a hit,
// the parts full damage.
const engine::SceneObject* WeakPart(const Ratbarb& boss, std::vector<PartCollider*>& parts) {
  parts.clear();
  boss.object().GetComponentsInChildren(parts);
  const engine::SceneObject* best = nullptr;
  for (const PartCollider* part : parts) {
    if (!part->object().active()) continue;
    if (!best || part->object().position().x < best->position().x) best = &part->object();
  }
  return best;
}

}  // namespace

AutoplayTargets::AutoplayTargets() {
  enemies_.reserve(kReservedTargets);
  bosses_.reserve(kReservedTargets);
  parts_.reserve(kReservedTargets);
  targets_.reserve(kReservedTargets);
  ranks_.reserve(kReservedTargets);
  order_.reserve(kReservedTargets);
  ranked_.reserve(kReservedTargets);
}

void AutoplayTargets::Choose(engine::Runtime& runtime) {
  targets_.clear();
  ranks_.clear();
  auto add = [&](const MovingTarget& target, float threat) {
    targets_.push_back(target);
    // Larger threats first; the nearest to the castle breaks ties.
    ranks_.push_back(-threat + 0.001f * target.aim.x);
  };

  runtime.FindObjectsOfType(enemies_);
  for (const Enemy* enemy : enemies_) {
    const engine::SceneObject& object = enemy->object();
    if (enemy->current_healt <= 0 || !object.CompareTag("Enemy")) continue;
    if (object.position().x > kFieldRight) continue;
    add(TargetOf(object, enemy->me.get(), enemy->speed, enemy->target),
        Threat(static_cast<float>(enemy->dmg), enemy->delay_between_attack, object.position().x,
               enemy->target, enemy->speed));
  }

  runtime.FindObjectsOfType(bosses_);
  for (const BigBoss* boss : bosses_) {
    const engine::SceneObject& object = boss->object();
    const auto* ratbarb = boss->As<Ratbarb>();
    if (ratbarb ? ratbarb->dead_now() : boss->current_healt <= 0) continue;
    if (object.position().x > kFieldRight) continue;
    MovingTarget target = TargetOf(object, boss->me.get(), boss->speed, boss->target);
    if (ratbarb) {
      if (const engine::SceneObject* part = WeakPart(*ratbarb, parts_)) {
        engine::Vec2 offset = part->position() - object.position();
        target.aim = object.position() + offset;
        target.stop_x = boss->target + offset.x;
        target.half_height = kWeakPartHalfHeight;
      }
    }
    float dmg = boss->As<Tree_BOSS>() ? kSummonerThreat * boss->delay_between_attack
                                      : static_cast<float>(boss->dmg);
    add(target,
        Threat(dmg, boss->delay_between_attack, object.position().x, boss->target, boss->speed));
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
