#pragma once

#include "platform/audio/Pcm.h"

// The menus: button clicks, buying, and the reward of a watched video.
namespace gatehold::content {

engine::synth::Pcm UiClick();
engine::synth::Pcm Purchase();
engine::synth::Pcm Reward();

}  // namespace gatehold::content
