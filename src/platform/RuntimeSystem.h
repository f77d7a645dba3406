#pragma once

namespace engine {

class Runtime;

// A service of the runtime that takes part in the frame: input, physics, animation, tweens,
// audio, drawing. Each stage is called on every system in the order they were added; the stages
// up to EndFrame make an update, and Draw is called apart from it (see Runtime).
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;

  // Stage 1: platform events become this frame's input.
  virtual void PollInput() {}
  // Stage 4, once per fixed step after the components' physics hooks.
  virtual void StepPhysics(float /*step_seconds*/) {}
  // Stage 7: tweens and animation controllers advance by the game-clock delta.
  virtual void Animate(float /*delta_seconds*/) {}
  // The end of an update, after the end-of-frame flush.
  virtual void EndFrame() {}
  // The draw that may follow an update (none in a headless run): world, then interface, then
  // GUI pass.
  virtual void Draw() {}
  // A scene change has removed the old scene's objects; the new one is about to be built.
  virtual void SceneUnloaded() {}
};

}  // namespace engine
