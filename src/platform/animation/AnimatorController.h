#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationData.h"

namespace engine {

// An animation controller: layers of states and transitions on named triggers, as content
// builds them. It is shared data (one per kind of object, held by std::shared_ptr<const>); the
// names are resolved once here so that animators look nothing up by name while they run.
//
// Mistakes in the data (a transition or next state naming no state, an event outside its state,
// a layer without states) are logged and left out when the controller is built.
class AnimatorController {
 public:
  static constexpr int kNone = -1;

  struct Transition {
    int from = kNone;  // kNone: from any state
    int trigger = 0;
    int to = 0;
  };

  struct Layer {
    std::string name;
    std::vector<AnimationState> states;   // events sorted by time, times within the state
    std::vector<int> next;                // per state: the state that follows it, or kNone
    std::vector<Transition> transitions;  // from any state first, then in the given order
    int entry = 0;
  };

  // `figure`: the name of the child whose pose (and picture) the states' `show` sets.
  explicit AnimatorController(std::vector<AnimationLayer> layers, std::string name = {},
                              std::string figure = {});

  const std::string& name() const { return name_; }
  const std::string& figure() const { return figure_; }
  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<std::string>& triggers() const { return triggers_; }

  // kNone when unknown.
  int TriggerIndex(std::string_view trigger) const;
  int StateIndex(int layer, std::string_view state) const;

 private:
  std::string name_;
  std::string figure_;
  std::vector<Layer> layers_;
  std::vector<std::string> triggers_;
};

}  // namespace engine
