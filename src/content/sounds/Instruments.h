#pragma once

#include "platform/audio/Pcm.h"
#include "platform/audio/Sequencer.h"

// The instruments of the game's music and stings. Each renders one note, tail included; drums
// take the note's pitch only where they are tuned (toms, timpani).
namespace gatehold::content::instrument {

using engine::synth::Pcm;
using engine::synth::Voice;

Pcm Brass(const Voice& voice);
Pcm Flute(const Voice& voice);
Pcm Harp(const Voice& voice);
Pcm Pad(const Voice& voice);
Pcm Strings(const Voice& voice);
Pcm SoftBass(const Voice& voice);
Pcm DriveBass(const Voice& voice);
Pcm Lead(const Voice& voice);

Pcm Kick(const Voice& voice);
Pcm Snare(const Voice& voice);
Pcm HiHat(const Voice& voice);
Pcm Shaker(const Voice& voice);
Pcm Crash(const Voice& voice);
Pcm Tom(const Voice& voice);
Pcm Timpani(const Voice& voice);

}  // namespace gatehold::content::instrument
