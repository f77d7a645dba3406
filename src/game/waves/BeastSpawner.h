#pragma once

#include "game/waves/DetachingPool.h"

namespace gatehold {

// The pool of the witch boss's beast, one member to begin with. The witch launches it with
// `beast` true, so that it no longer moves or hides with the pool.
class BeastSpawner : public DetachingPool {
 public:
  static constexpr int kMembers = 1;

  BeastSpawner() : DetachingPool(kMembers) {}
};

}  // namespace gatehold
