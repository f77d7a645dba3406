/*
 * Replaces the boss's blow with a minion launch; the attack sound plays even when no pool is set.
 */
#include "game/enemies/Tree_BOSS.h"

#include "game/waves/EnemyPoolManager.h"
#include "platform/Log.h"

namespace gatehold {

void Tree_BOSS::DoDmg() {
  if (beast_spawner)
    beast_spawner->LaunchEnemy(spawn_pos ? spawn_pos->position() : object().position());
  else
    engine::log::Error("'{}' has no minion pool: it calls nobody", object().name());
  PlayAttackMusic();
}

}  // namespace gatehold
