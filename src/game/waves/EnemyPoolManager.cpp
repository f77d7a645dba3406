/*
 * Starts a common enemy by calling its Become_Normal directly, and writes the launch to the run
 * journal when there is one.
 */
#include "game/waves/EnemyPoolManager.h"

#include <cmath>
#include <string>

#include "game/core/RunJournal.h"
#include "game/enemies/Enemy.h"
#include "platform/Runtime.h"

namespace gatehold {

namespace {
double Rounded(float value) {
  return std::round(static_cast<double>(value) * 100.0) / 100.0;
}
}  // namespace

bool EnemyPoolManager::BecomeNormal(engine::SceneObject& member) {
  Enemy* enemy = member.GetComponent<Enemy>();
  // A member without an Enemy component is started by operation name and leaves no journal entry.
  if (!enemy) return EnemyPool::BecomeNormal(member);
  if (RunJournal* journal = runtime().FindSystem<RunJournal>()) {
    // Read before Become_Normal runs, so the entry holds the launch point.
    engine::Vec2 at = member.position();
    journal->Record(
        "launch",
        {{"kind", std::string(enemy->kind())}, {"x", Rounded(at.x)}, {"y", Rounded(at.y)}});
  }
  enemy->Become_Normal();
  return true;
}

}  // namespace gatehold
