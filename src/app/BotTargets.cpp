#include "app/BotTargets.h"

#include <algorithm>
#include <vector>

#include "game/enemies/BigBoss.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PartCollider.h"
#include "game/enemies/Ratbarb.h"
#include "game/enemies/Tree_BOSS.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace gatehold::app {

namespace {

constexpr float kFieldRight = 9.5f;       // further right, it is not in view yet
constexpr float kBodyMiddle = 0.6f;       // above the feet, for a body without a box
constexpr float kShortestPeriod = 1.0f;   // an enemy that attacks without pause still needs time
constexpr float kSummonerThreat = 40.0f;  // a tree's minions, in damage a second
constexpr float kArrivalSeconds = 4.0f;   // a walk this long halves the threat

struct Candidate {
  BotTarget target;
  float threat = 0.0f;
};

float Threat(float dmg, float period, float x, float stop_x, float speed) {
  float dps = dmg / std::max(period, kShortestPeriod);
  float walk = speed > 0.0f ? std::max(0.0f, x - stop_x) / speed : 0.0f;
  return dps / (1.0f + walk / kArrivalSeconds);
}

// The middle of the object's first box, as an offset from its position.
engine::Vec2 BodyMiddle(const engine::SceneObject& object) {
  if (const auto* box = object.GetComponent<engine::BoxCollider>()) return box->offset();
  return {0.0f, kBodyMiddle};
}

// A Ratbarb's weak part that faces the castle best (the leftmost), as an offset.
std::optional<engine::Vec2> WeakPart(const Ratbarb& boss) {
  std::vector<PartCollider*> parts;
  boss.object().GetComponentsInChildren(parts);
  std::optional<engine::Vec2> best;
  for (const PartCollider* part : parts) {
    if (!part->object().active()) continue;
    engine::Vec2 offset = part->object().position() - boss.object().position();
    if (!best || offset.x < best->x) best = offset;
  }
  return best;
}

void Consider(std::optional<Candidate>& best, engine::Vec2 at, engine::Vec2 offset, float speed,
              float stop_x, float threat) {
  if (at.x > kFieldRight) return;
  if (best && best->threat >= threat) return;
  best = Candidate{{at + offset, speed, stop_x + offset.x}, threat};
}

}  // namespace

std::optional<BotTarget> ChooseTarget(engine::Runtime& runtime) {
  std::optional<Candidate> best;
  for (Enemy* enemy : runtime.FindObjectsOfType<Enemy>()) {
    if (enemy->current_healt <= 0 || !enemy->object().CompareTag("Enemy")) continue;
    engine::Vec2 at = enemy->object().position();
    Consider(best, at, BodyMiddle(enemy->object()), enemy->speed, enemy->target,
             Threat(static_cast<float>(enemy->dmg), enemy->delay_between_attack, at.x,
                    enemy->target, enemy->speed));
  }
  for (BigBoss* boss : runtime.FindObjectsOfType<BigBoss>()) {
    auto* ratbarb = dynamic_cast<Ratbarb*>(boss);
    bool dying = ratbarb ? ratbarb->dead_now() : boss->current_healt <= 0;
    if (dying) continue;
    engine::Vec2 at = boss->object().position();
    engine::Vec2 offset = BodyMiddle(boss->object());
    if (ratbarb)
      if (std::optional<engine::Vec2> part = WeakPart(*ratbarb)) offset = *part;
    float dmg = dynamic_cast<Tree_BOSS*>(boss) ? kSummonerThreat * boss->delay_between_attack
                                               : static_cast<float>(boss->dmg);
    Consider(best, at, offset, boss->speed, boss->target,
             Threat(dmg, boss->delay_between_attack, at.x, boss->target, boss->speed));
  }
  if (!best) return {};
  return best->target;
}

}  // namespace gatehold::app
