#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"

namespace engine {

// Objects made ahead from one template and lent out again and again, so that play itself makes
// none until every member is busy. A member is free while it is not active in the scene: it goes
// back by deactivating itself, and members of a hidden parent count as free too. A take always
// lends the first free member in the order of making, so reuse follows that order and a battle
// that takes the same way comes out the same. Members are never removed or reordered.
//
// Reads like the list of its members (size, [], at, iteration), so owners can keep it under the
// name their list has always had.
class ObjectPool {
 public:
  using Members = std::vector<Handle<SceneObject>>;
  static constexpr size_t kAll = std::numeric_limits<size_t>::max();

  struct Settings {
    ObjectTemplate member;       // empty: the pool makes nothing
    std::string name;            // each member's name
    bool numbered = false;       // the name followed by the member's index
    Handle<SceneObject> parent;  // members are made under it; at the top once it has gone
    Vec2 made_at{};              // world position members are made at
    int growth = 0;              // members added when a take finds none free; 0: never grows
    // Runs on each new member, before it is deactivated.
    std::function<void(SceneObject&)> prepare;
  };

  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Sets what the pool makes; members already made stay.
  void Setup(Runtime& runtime, Settings settings);
  bool can_make() const { return runtime_ != nullptr && static_cast<bool>(settings_.member); }

  // Appends `count` free members (none without a template).
  void Make(int count);
  // Capacity for `count` members, so that growing up to it allocates no list.
  void Reserve(size_t count) { members_.reserve(count); }

  // The first free member among the first `searched`, or nullptr.
  SceneObject* FirstFree(size_t searched = kAll) const;
  // Lends one member, activated: the first free one among the first `searched`; when none is,
  // the first of `growth` new ones; nullptr when the pool may not grow or could make none.
  SceneObject* Take(size_t searched = kAll);

  static bool IsFree(const SceneObject& member) { return !member.active(); }

  size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  const Handle<SceneObject>& operator[](size_t index) const { return members_[index]; }
  const Handle<SceneObject>& at(size_t index) const { return members_.at(index); }
  const Handle<SceneObject>& front() const { return members_.front(); }
  Members::const_iterator begin() const { return members_.begin(); }
  Members::const_iterator end() const { return members_.end(); }
  const Members& members() const { return members_; }

 private:
  Runtime* runtime_ = nullptr;
  Settings settings_;
  Members members_;
};

}  // namespace engine
