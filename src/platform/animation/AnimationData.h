#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Sprite;

// What a state shows at one moment; content draws with it (procedural moves, tints, sprite
// swaps) in the state's `show`.
struct AnimationFrame {
  SceneObject& object;
  std::string_view state;
  float time = 0.0f;             // seconds since the state was entered (this pass)
  float normalized_time = 0.0f;  // time / length, 0..1
  // The controller's figure child and its picture, found once per animator; null when the
  // controller names no figure or the object has none.
  SceneObject* figure = nullptr;
  Sprite* figure_sprite = nullptr;
};

// At `time` seconds into its state the animation calls `operation` on the components of its
// object (for example "DoDmg" at the blow of an attack, "Inactive" at the end of a death).
struct AnimationEvent {
  float time = 0.0f;
  std::string operation{};
};

struct AnimationState {
  std::string name{};
  float length = 1.0f;  // seconds
  // At its end a state starts again when it loops, goes on to `next` when that names a state,
  // and otherwise holds its last moment.
  bool loop = false;
  std::string next{};
  std::vector<AnimationEvent> events{};
  std::function<void(const AnimationFrame&)> show{};
};

// When `trigger` is set and the layer is in `from` (or in any state when `from` is empty), the
// layer goes to `to` and the trigger is consumed.
struct AnimationTransition {
  std::string from{};
  std::string trigger{};
  std::string to{};
};

struct AnimationLayer {
  std::string name{};
  std::vector<AnimationState> states{};
  std::vector<AnimationTransition> transitions{};
  // Where the layer starts; the first state when empty.
  std::string entry{};
};

}  // namespace engine
