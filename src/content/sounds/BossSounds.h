#pragma once

#include "platform/audio/Pcm.h"

// The bosses: their roars, blows and deaths, the Ratbarb's armour and the witch's cackle.
namespace gatehold::content {

engine::synth::Pcm RatbarbAttack();
engine::synth::Pcm RatbarbDeath();
engine::synth::Pcm RatbarbArmor();
engine::synth::Pcm TrolAttack();
engine::synth::Pcm TrolDeath();
engine::synth::Pcm BeastAttack();
engine::synth::Pcm BeastDeath();
engine::synth::Pcm TreeBossAttack();
engine::synth::Pcm TreeBossDeath();
engine::synth::Pcm WitchBossCackle();
engine::synth::Pcm WitchBossDeath();
engine::synth::Pcm WitchBossShotImpact();

}  // namespace gatehold::content
