/*
 * Lends scene objects by scanning for the first inactive one and activating it, and calls Make for
 * more only when that scan fails.
 */
#include "platform/ObjectPool.h"

#include <algorithm>
#include <utility>

namespace engine {

void ObjectPool::Setup(Runtime& runtime, Settings settings) {
  runtime_ = &runtime;
  settings_ = std::move(settings);
}

void ObjectPool::Make(int count) {
  if (!can_make()) return;
  for (int i = 0; i < count; ++i) {
    std::string name = settings_.name;
    // The index is the size before the append, so numbering runs on across calls: with 3 members,
    // Make(2) adds 3 and 4.
    if (settings_.numbered) name += std::to_string(members_.size());
    SceneObject& made = runtime_->Instantiate(settings_.member, std::move(name),
                                              settings_.parent.get(), settings_.made_at);
    if (settings_.prepare) settings_.prepare(made);
    made.SetActive(false);
    members_.push_back(HandleOf(made));
  }
}

SceneObject* ObjectPool::FirstFree(size_t searched) const {
  size_t end = std::min(searched, members_.size());
  for (size_t i = 0; i < end; ++i) {
    // A handle whose object has gone gives null; its slot is skipped, not refilled.
    SceneObject* member = members_[i].get();
    if (member && IsFree(*member)) return member;
  }
  return nullptr;
}

SceneObject* ObjectPool::Take(size_t searched) {
  SceneObject* member = FirstFree(searched);
  if (!member && settings_.growth > 0) {
    size_t first_new = members_.size();
    Make(settings_.growth);
    // The new member is lent even when it lies beyond `searched`.
    if (first_new < members_.size()) member = members_[first_new].get();
  }
  if (member) member->SetActive(true);
  return member;
}

}  // namespace engine
