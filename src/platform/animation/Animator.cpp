/*
 * Steps the state machines of one controller: each layer has its own state and time, while the
 * triggers are shared between layers. In each Advance a layer takes at most one transition, then
 * tries the quick path in PassQuietly and falls back on AdvanceLayer when a state's end or an
 * event may be reached; Show then draws the outcome. Events run other code that may change states,
 * swap the controller or deactivate the object, so entries_ is raised on each such entry or swap
 * and compared after each event.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/graphics/Sprite.h"

namespace engine {

namespace {
// Zero-length states that lead into each other would otherwise spin for ever in one frame.
constexpr int kMaxStateEndsPerFrame = 64;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  set_controller(std::move(controller));
}

Animator::~Animator() {
  if (system_) system_->Remove(*this);
}

// The playback and trigger arrays must match the new controller before Restart writes to them. A
// null controller leaves no layers, so Restart then enters nothing.
void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  figure_.reset();
  figure_sprite_ = nullptr;
  ++entries_;  // an event that swaps the controller ends the pass over the old one
  layers_.assign(controller_ ? controller_->layers().size() : 0);
  triggers_.assign(controller_ ? controller_->triggers().size() : 0, 0);
  triggers_set_ = 0;
  Restart();
}

void Animator::OnCreated() {
  system_ = runtime().FindSystem<AnimationSystem>();
  if (!system_) {
    log::Error("Animator on '{}' does nothing: the runtime has no AnimationSystem",
               object().name());
    return;
  }
  system_->Add(*this);
}

// An object switched on again starts from its entry states with no trigger set, whatever it was
// doing before.
void Animator::OnActivated() {
  Restart();
}

void Animator::Restart() {
  std::fill(triggers_.begin(), triggers_.end(), 0);
  triggers_set_ = 0;
  for (size_t layer = 0; layer < layers_.size(); ++layer)
    Enter(layer, controller_->layers()[layer].entry);
}

void Animator::Enter(size_t layer, int state) {
  LayerPlayback& playback = layers_[layer];
  playback.state = state;
  playback.time = 0.0f;
  playback.finished = false;
  // Entering the state that is already playing counts as well, so FireEvents notices a restart
  // that the state index alone would not show.
  ++entries_;
}

// --- Triggers and states ---------------------------------------------------------------------

void Animator::SetTrigger(std::string_view trigger) {
  if (!controller_) return;
  int index = controller_->TriggerIndex(trigger);
  if (index == AnimatorController::kNone) {
    if (system_) system_->WarnOnce(controller_, "trigger", trigger, object().name());
    return;
  }
  char& set = triggers_[static_cast<size_t>(index)];
  // triggers_set_ equals the number of set triggers, so setting one twice must count once; Advance
  // relies on it to skip the transitions when it is zero.
  triggers_set_ += set == 0;
  set = 1;
}

void Animator::ResetTrigger(std::string_view trigger) {
  if (!controller_) return;
  int index = controller_->TriggerIndex(trigger);
  if (index == AnimatorController::kNone) return;
  char& set = triggers_[static_cast<size_t>(index)];
  triggers_set_ -= set != 0;
  set = 0;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  if (!controller_) return false;
  int index = controller_->TriggerIndex(trigger);
  return index != AnimatorController::kNone && triggers_[static_cast<size_t>(index)] != 0;
}

const AnimationState* Animator::StateOf(size_t layer) const {
  // A negative layer becomes a huge size_t in the callers' casts and is turned away here too.
  if (layer >= layers_.size()) return nullptr;
  return &controller_->layers()[layer].states[static_cast<size_t>(layers_[layer].state)];
}

std::string_view Animator::current_state(int layer) const {
  const AnimationState* state = StateOf(static_cast<size_t>(layer));
  return state ? std::string_view(state->name) : std::string_view();
}

float Animator::state_time(int layer) const {
  return StateOf(static_cast<size_t>(layer)) ? layers_[static_cast<size_t>(layer)].time : 0.0f;
}

float Animator::normalized_time(int layer) const {
  const AnimationState* state = StateOf(static_cast<size_t>(layer));
  if (!state) return 0.0f;
  // A state of no length counts as complete, which also avoids dividing by zero.
  if (state->length <= 0.0f) return 1.0f;
  return std::min(layers_[static_cast<size_t>(layer)].time / state->length, 1.0f);
}

void Animator::Play(std::string_view state, int layer) {
  if (!controller_) return;
  int index = controller_->StateIndex(layer, state);
  if (index == AnimatorController::kNone) {
    if (system_) system_->WarnOnce(controller_, "state", state, object().name());
    return;
  }
  // Playing the current state again restarts it from time zero.
  Enter(static_cast<size_t>(layer), index);
}

// --- Playback --------------------------------------------------------------------------------

void Animator::Advance(float delta) {
  if (!controller_) return;
  const AnimatorController* playing = controller_.get();
  for (size_t layer = 0; layer < layers_.size(); ++layer) {
    // An event on an earlier layer may have deactivated the object or swapped the controller; the
    // remaining layers then no longer belong to this pass.
    if (!active() || controller_.get() != playing) return;
    if (triggers_set_ > 0) TakeTransition(layer);
    // Most frames stay inside their state and pass no event, so nothing can change under them.
    if (const AnimationState* state = PassQuietly(layer, delta)) {
      Show(layer, *state);
      continue;
    }
    AdvanceLayer(layer, delta);
    if (active() && controller_.get() == playing) Show(layer, *StateOf(layer));
  }
}

const AnimationState* Animator::PassQuietly(size_t layer, float delta) {
  LayerPlayback& playback = layers_[layer];
  const AnimationState& state =
      controller_->layers()[layer].states[static_cast<size_t>(playback.state)];
  if (playback.finished) return &state;
  float reached = playback.time + delta;
  if (!(reached < state.length)) return nullptr;
  // Events are sorted by time: none fires in [time, reached) when all lie on one side of it.
  const std::vector<AnimationEvent>& events = state.events;
  // The test is cautious: with events at 0.2 and 0.8, a step from 0.3 to 0.35 takes the slow path
  // although neither fires.
  if (!events.empty() && events.back().time >= playback.time && events.front().time < reached)
    return nullptr;
  playback.time = reached;
  return &state;
}

void Animator::TakeTransition(size_t layer) {
  const AnimatorController::Layer& data = controller_->layers()[layer];
  int current = layers_[layer].state;
  for (const AnimatorController::Transition& transition : data.transitions) {
    // A transition from any state does not re-enter its own target; the trigger then stays set for
    // another transition to use.
    bool from_matches = transition.from == AnimatorController::kNone ? current != transition.to
                                                                     : current == transition.from;
    if (!from_matches || !triggers_[static_cast<size_t>(transition.trigger)]) continue;
    // Layers are visited in order, so the first one with a matching transition uses up the trigger
    // and later layers do not see it.
    triggers_[static_cast<size_t>(transition.trigger)] = 0;
    --triggers_set_;
    Enter(layer, transition.to);
    return;
  }
}

// Time left over at a state's end carries into what follows: at 0.9 of a 1.0 second state, a step
// of 0.3 fires the events up to 1.0 and spends the remaining 0.2 in the next state or loop.
void Animator::AdvanceLayer(size_t layer, float delta) {
  const AnimatorController::Layer& data = controller_->layers()[layer];
  float remaining = delta;
  for (int ends = 0; ends < kMaxStateEndsPerFrame; ++ends) {
    LayerPlayback& playback = layers_[layer];
    if (playback.finished) return;
    const AnimationState& state = data.states[static_cast<size_t>(playback.state)];
    float from = playback.time;
    float reached = from + remaining;
    if (reached < state.length) {
      // An event lying exactly at reached waits for the next step, which begins there, so it fires
      // once. The time is written only if no event interfered, or it would overwrite the start of
      // a newly entered state.
      if (FireEvents(layer, from, reached, false)) layers_[layer].time = reached;
      return;
    }
    if (!FireEvents(layer, from, state.length, true)) return;
    remaining = reached - state.length;
    int next = data.next[static_cast<size_t>(playback.state)];
    // Looping wins over next, and it goes round without Enter, so entries_ stays as it is.
    if (state.loop) {
      playback.time = 0.0f;
      // A loop of no length has no time to pass through: once a frame is all it gets.
      if (state.length <= 0.0f) return;
    } else if (next != AnimatorController::kNone) {
      Enter(layer, next);
    } else {
      playback.time = state.length;
      // A finished layer holds its last moment, but a trigger can still move it on, as
      // TakeTransition runs before the time step.
      playback.finished = true;
      return;
    }
  }
}

// Fires the events from `from` up to `to`, counting `to` itself only at a state's end. False means
// an event changed what is playing or deactivated the object, and the caller must leave the
// playback alone.
bool Animator::FireEvents(size_t layer, float from, float to, bool through_end) {
  const AnimationState& state = *StateOf(layer);
  if (state.events.empty()) return true;
  unsigned long long entries = entries_;
  std::shared_ptr<const AnimatorController> keep;  // the state's data, should an event swap it
  for (const AnimationEvent& event : state.events) {
    if (event.time < from) continue;
    if (event.time > to || (!through_end && event.time == to)) break;
    if (!keep) keep = controller_;
    // The clock stands at the event's own moment during the call, so an operation that asks for
    // state_time gets that and not the end of the step.
    layers_[layer].time = event.time;
    bool handled = object().CallOperation(event.operation);
    if (!handled && system_) system_->WarnOnce(keep, "operation", event.operation, object().name());
    if (!active() || entries_ != entries) return false;
  }
  return true;
}

void Animator::Show(size_t layer, const AnimationState& state) {
  if (!state.show) return;
  float time = layers_[layer].time;
  float normalized = state.length <= 0.0f ? 1.0f : std::min(time / state.length, 1.0f);
  AnimationFrame frame{object(), state.name, time, normalized};
  SceneObject* figure = figure_.get();
  if (figure && figure_sprite_) {
    frame.figure = figure;
    frame.figure_sprite = figure_sprite_;
  } else {
    FindFigure(frame, figure);
  }
  state.show(frame);
}

void Animator::FindFigure(AnimationFrame& frame, SceneObject* figure) {
  // The sprite belonged to the lost figure, so its pointer must go before a new figure is looked
  // for.
  if (!figure) {
    figure_sprite_ = nullptr;
    if (controller_->figure().empty()) return;
    // Until the figure exists this searches each frame; once found it is kept.
    figure = object().FindChild(controller_->figure());
    if (!figure) return;
    figure_ = HandleOf(*figure);
  }
  // Pictures are never taken off an object, so the one found stays valid with its figure.
  if (!figure_sprite_) figure_sprite_ = figure->GetComponent<Sprite>();
  frame.figure = figure;
  frame.figure_sprite = figure_sprite_;
}

}  // namespace engine
