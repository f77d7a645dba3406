#pragma once

#include "game/waves/DetachingPool.h"

namespace gatehold {

// The pool of the troll boss, one member to begin with. The wave spawner launches with `beast`
// false.
class Trol_Pool_Manager : public DetachingPool {
 public:
  static constexpr int kMembers = 1;

  Trol_Pool_Manager() : DetachingPool(kMembers) {}
};

}  // namespace gatehold
