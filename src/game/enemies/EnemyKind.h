#pragma once

#include <string_view>

#include "game/enemies/EnemyStats.h"

namespace gatehold {

// One kind of ordinary enemy as data: its name and its values. Kinds that act alike share the
// class Enemy (or RangeEnemy); a kind with behaviour of its own keeps a class of its own.
struct EnemyKind {
  std::string_view name;  // the kind's name in the run report, the logs and the recordings
  EnemyStats stats;
  // Without a hero's damage in the run state, a hit does 30 (true) or that 0 (false).
  bool hero_damage_fallback = true;
};

}  // namespace gatehold
