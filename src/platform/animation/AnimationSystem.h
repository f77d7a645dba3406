#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RuntimeSystem.h"

namespace engine {

class AnimatorController;
class Animator;
class Runtime;

// Advances every active Animator once a frame, in the order they were created, after the
// timed tasks (stage 7 of the frame).
class AnimationSystem : public RuntimeSystem {
 public:
  explicit AnimationSystem(Runtime& runtime) : runtime_(runtime) {}
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Animate(float delta_seconds) override;

  size_t animator_count() const { return animators_.size(); }

 private:
  friend class Animator;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  // Logs a trigger, state or operation that a controller's animator could not find, once per
  // controller and name.
  void WarnOnce(const std::shared_ptr<const AnimatorController>& controller, std::string_view kind,
                std::string_view name, const std::string& object_name);

  struct Warned {
    std::shared_ptr<const AnimatorController> controller;
    std::string kind;
    std::string name;
  };

  Runtime& runtime_;
  std::vector<Animator*> animators_;
  std::vector<Warned> warned_;
  bool advancing_ = false;
};

}  // namespace engine
