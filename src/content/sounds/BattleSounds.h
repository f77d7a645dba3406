#pragma once

#include "platform/audio/Pcm.h"

// Moments of the battle itself: the gate opening after the load screen, and the castle's fall.
namespace gatehold::content {

engine::synth::Pcm GateOpen();
engine::synth::Pcm CastleDefeat();

}  // namespace gatehold::content
