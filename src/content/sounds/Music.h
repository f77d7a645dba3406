#pragma once

#include "platform/audio/Pcm.h"

// The two background loops: calm and heroic for the menus, driving for battle.
namespace gatehold::content {

engine::synth::Pcm MusicMenu();
engine::synth::Pcm MusicBattle();

}  // namespace gatehold::content
