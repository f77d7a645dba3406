#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimatorController.h"

namespace engine {

class AnimationSystem;
class Sprite;

// Plays an animation controller on its object. The AnimationSystem advances it each frame by
// the game-clock delta (by real time when `unscaled_time` is set, for a load screen that plays
// while the game stands still); at time scale 0 a game-time animator stands still and fires
// nothing.
//
// Each frame, per layer: the first transition whose trigger is set and whose source matches
// takes the layer to its target and consumes the trigger (from-any transitions come first and
// never re-enter the state the layer is in); then time advances, passing states on to their
// next ones, and every event whose moment the time passes fires once, in order, however long
// the frame. An event calls the operation of that name on the components of the object; one
// that no component has is logged once as a warning. Events may set triggers, play states or
// deactivate the object; the layer stops advancing for the frame when its state is changed
// under it or the object goes inactive.
//
// On each activation the animator starts over in its entry states with no trigger set.
class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
  ~Animator() override;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts the new controller in its entry states.
  void set_controller(std::shared_ptr<const AnimatorController> controller);

  // A trigger stays set until a transition takes it (or it is reset).
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  // The name of the layer's current state; empty without a controller.
  std::string_view current_state(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const {
    return current_state(layer) == state;
  }
  float state_time(int layer = 0) const;
  float normalized_time(int layer = 0) const;
  // Enters a state at once, from its beginning.
  void Play(std::string_view state, int layer = 0);

  bool unscaled_time() const { return unscaled_time_; }
  void set_unscaled_time(bool unscaled) { unscaled_time_ = unscaled; }

  void OnCreated() override;
  void OnActivated() override;

 private:
  friend class AnimationSystem;

  struct LayerPlayback {
    int state = 0;
    float time = 0.0f;
    bool finished = false;  // a state without loop or next has reached its end
  };

  void Restart();
  void Enter(size_t layer, int state);
  void Advance(float delta);
  void AdvanceLayer(size_t layer, float delta);
  void TakeTransition(size_t layer);
  // Fires the events in [from, to) (or [from, to] when `through_end`); false when an event
  // changed the layer's state or deactivated the object.
  bool FireEvents(size_t layer, float from, float to, bool through_end);
  // The common frame: the layer stays in its state and passes no event. Its state then, or null
  // when the frame needs AdvanceLayer.
  const AnimationState* PassQuietly(size_t layer, float delta);
  void Show(size_t layer, const AnimationState& state);
  // `figure`: the figure the handle still holds, if any.
  void FindFigure(AnimationFrame& frame, SceneObject* figure);
  const AnimationState* StateOf(size_t layer) const;

  std::shared_ptr<const AnimatorController> controller_;
  AnimationSystem* system_ = nullptr;
  // Most controllers have one layer, whose playback lives in the animator itself: the frame's
  // pass reaches no other allocation for it.
  class Playbacks {
   public:
    void assign(size_t count) {
      count_ = count;
      first_ = {};
      rest_.assign(count > 1 ? count - 1 : 0, LayerPlayback{});
    }
    size_t size() const { return count_; }
    LayerPlayback& operator[](size_t layer) { return layer == 0 ? first_ : rest_[layer - 1]; }
    const LayerPlayback& operator[](size_t layer) const {
      return layer == 0 ? first_ : rest_[layer - 1];
    }

   private:
    size_t count_ = 0;
    LayerPlayback first_;
    std::vector<LayerPlayback> rest_;
  };
  Playbacks layers_;
  std::vector<char> triggers_;
  int triggers_set_ = 0;  // how many of them are set: none, and no transition is looked at
  unsigned long long entries_ = 0;  // grows with every state entered, to notice one mid-event
  bool unscaled_time_ = false;
  Handle<SceneObject> figure_;
  Sprite* figure_sprite_ = nullptr;
};

}  // namespace engine
