#pragma once

#include <string>
#include <utility>

#include "platform/audio/Pcm.h"

namespace engine {

// A sound the game can play: a name (for the clip library and the silent backend's journal)
// and mono float samples at their own sample rate, as the synthesiser makes them.
class AudioClip {
 public:
  AudioClip(std::string name, synth::Pcm pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}

  const std::string& name() const { return name_; }
  const synth::Pcm& pcm() const { return pcm_; }
  double length_seconds() const { return pcm_.Seconds(); }

 private:
  std::string name_;
  synth::Pcm pcm_;
};

}  // namespace engine
