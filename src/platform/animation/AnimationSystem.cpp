/*
 * Steps the registered animators once a frame and logs names their controllers lack. Animators
 * enter and leave the list through Add and Remove, even in the middle of Animate, since their
 * events run other code. During the pass a leaving animator is therefore only blanked, and the
 * gaps are swept out afterwards.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"

namespace engine {

void AnimationSystem::Animate(float delta_seconds) {
  float unscaled = runtime_.clock().unscaled_delta_time();
  advancing_ = true;
  // Animators that events make during the pass start next frame.
  size_t count = animators_.size();
  // Goes by index because Add may reallocate the vector during the pass.
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (!animator || !animator->active()) continue;
    float delta = animator->unscaled_time() ? unscaled : delta_seconds;
    // With no time passing, an animator is not advanced at all, so its triggers stay set until
    // time moves again.
    if (delta > 0.0f) animator->Advance(delta);
  }
  advancing_ = false;
  std::erase(animators_, nullptr);
}

void AnimationSystem::Add(Animator& animator) {
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto found = std::find(animators_.begin(), animators_.end(), &animator);
  if (found == animators_.end()) return;
  if (advancing_) {
    *found = nullptr;
  } else {
    animators_.erase(found);
  }
}

void AnimationSystem::WarnOnce(const std::shared_ptr<const AnimatorController>& controller,
                               std::string_view kind, std::string_view name,
                               const std::string& object_name) {
  for (const Warned& warned : warned_)
    if (warned.controller == controller && warned.kind == kind && warned.name == name) return;
  // The entry shares ownership of the controller, so a later controller cannot take its address
  // and be mistaken for it.
  warned_.push_back({controller, std::string(kind), std::string(name)});
  if (kind == "operation") {
    log::Warning("Animation controller '{}' calls operation '{}', which no component of '{}' has",
                 controller->name(), name, object_name);
  } else {
    log::Warning("Animation controller '{}' (on '{}') has no {} '{}'", controller->name(),
                 object_name, kind, name);
  }
}

}  // namespace engine
