#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "platform/audio/Pcm.h"

namespace engine {

// A sound the game can play: a name (for the clip library and the silent backend's journal)
// and mono float samples at their own sample rate, as the synthesiser makes them.
//
// A clip may be made before its samples: a ClipRenderer renders it later, maybe on another
// thread, and until then it is not ready and has no samples. Its name never changes, so any
// thread may read it.
class AudioClip {
 public:
  using Render = std::function<synth::Pcm()>;

  AudioClip(std::string name, synth::Pcm pcm)
      : name_(std::move(name)), pcm_(std::move(pcm)), ready_(true) {}
  AudioClip(std::string name, Render render) : name_(std::move(name)), render_(std::move(render)) {}

  const std::string& name() const { return name_; }
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The samples once ready; none before.
  const synth::Pcm& pcm() const { return ready() ? pcm_ : kNoSamples; }
  double length_seconds() const { return pcm().Seconds(); }

 private:
  friend class ClipRenderer;
  static inline const synth::Pcm kNoSamples{};

  // Renders the samples; the renderer calls it once, on one thread.
  void RenderNow() {
    if (ready()) return;
    if (render_) pcm_ = render_();
    render_ = nullptr;
    ready_.store(true, std::memory_order_release);
  }

  std::string name_;
  Render render_;
  synth::Pcm pcm_;
  std::atomic<bool> ready_{false};
};

}  // namespace engine
