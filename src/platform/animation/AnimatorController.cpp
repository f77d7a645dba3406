/*
 * Resolves authored layers into index tables once, in the constructor, so that later lookups
 * compare names only to return an index or kNone. Each layer has its states and events cleaned
 * first, then its next states linked, its transitions resolved and its entry chosen, and the
 * resulting state indices count within that layer alone. Triggers go into one list shared by the
 * layers, so a trigger index means the same in each. Bad data is logged and then dropped or
 * replaced.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {

namespace {

// Of two states with the same name only the first can be found.
int FindState(const std::vector<AnimationState>& states, std::string_view name) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return AnimatorController::kNone;
}

}  // namespace

AnimatorController::AnimatorController(std::vector<AnimationLayer> layers, std::string name,
                                       std::string figure)
    : name_(std::move(name)), figure_(std::move(figure)) {
  for (AnimationLayer& given : layers) {
    // A skipped layer takes no index: if the first of three is empty, the second becomes layer 0.
    if (given.states.empty()) {
      log::Error("Animation controller '{}': layer '{}' has no states and is left out", name_,
                 given.name);
      continue;
    }
    Layer layer;
    layer.name = std::move(given.name);
    layer.states = std::move(given.states);

    for (AnimationState& state : layer.states) {
      // The negated comparison also catches NaN, which fails every ordering test; infinity passes
      // it and needs isfinite.
      if (!(state.length >= 0.0f) || !std::isfinite(state.length)) {
        log::Error("Animation controller '{}': state '{}' has length {}; it lasts 0 s", name_,
                   state.name, state.length);
        state.length = 0.0f;
      }
      auto outside = [&](const AnimationEvent& event) {
        bool out = !(event.time >= 0.0f && event.time <= state.length);
        if (out)
          log::Error("Animation controller '{}': event '{}' at {} s lies outside state '{}'", name_,
                     event.operation, event.time, state.name);
        return out;
      };
      // Runs after the length is settled: a state cut to 0 s keeps only its events at exactly 0.
      // An event at the very end stays, and the stable sort keeps events of equal time in their
      // given order.
      std::erase_if(state.events, outside);
      std::stable_sort(
          state.events.begin(), state.events.end(),
          [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    for (const AnimationState& state : layer.states) {
      int next = kNone;
      // A looping state never moves on by itself, so its `next` is ignored, without a log line
      // even if unknown.
      if (!state.loop && !state.next.empty()) {
        next = FindState(layer.states, state.next);
        if (next == kNone)
          log::Error("Animation controller '{}': state '{}' goes on to unknown state '{}'", name_,
                     state.name, state.next);
      }
      layer.next.push_back(next);
    }

    std::vector<Transition> from_any;
    std::vector<Transition> from_state;
    for (const AnimationTransition& given_transition : given.transitions) {
      Transition transition;
      transition.to = FindState(layer.states, given_transition.to);
      if (!given_transition.from.empty())
        transition.from = FindState(layer.states, given_transition.from);
      // An unknown source must be dropped here, because kNone in `from` would otherwise make the
      // transition match any state.
      if (transition.to == kNone || (!given_transition.from.empty() && transition.from == kNone)) {
        log::Error(
            "Animation controller '{}': transition '{}' -> '{}' on '{}' names an unknown "
            "state and is left out",
            name_, given_transition.from, given_transition.to, given_transition.trigger);
        continue;
      }
      // Only a kept transition registers its trigger, so a name used solely by dropped ones stays
      // unknown to TriggerIndex.
      transition.trigger = TriggerIndex(given_transition.trigger);
      if (transition.trigger == kNone) {
        transition.trigger = static_cast<int>(triggers_.size());
        triggers_.push_back(given_transition.trigger);
      }
      (transition.from == kNone ? from_any : from_state).push_back(transition);
    }
    layer.transitions = std::move(from_any);
    layer.transitions.insert(layer.transitions.end(), from_state.begin(), from_state.end());

    if (!given.entry.empty()) {
      layer.entry = FindState(layer.states, given.entry);
      if (layer.entry == kNone) {
        log::Error("Animation controller '{}': unknown entry state '{}'; the first state is used",
                   name_, given.entry);
        layer.entry = 0;
      }
    }
    layers_.push_back(std::move(layer));
  }
}

int AnimatorController::TriggerIndex(std::string_view trigger) const {
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == trigger) return static_cast<int>(i);
  return kNone;
}

int AnimatorController::StateIndex(int layer, std::string_view state) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return kNone;
  return FindState(layers_[static_cast<size_t>(layer)].states, state);
}

}  // namespace engine
