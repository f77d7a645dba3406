#pragma once

#include "platform/audio/Pcm.h"

// The ordinary enemies: each kind's blow and death, the mud's dodge, and the impacts of the
// ranged enemies' projectiles.
namespace gatehold::content {

engine::synth::Pcm ClawAttack();
engine::synth::Pcm ClawDeath();
engine::synth::Pcm SkeletonAttack();
engine::synth::Pcm SkeletonDeath();
engine::synth::Pcm KentavrAttack();
engine::synth::Pcm KentavrDeath();
engine::synth::Pcm TreeBeastAttack();
engine::synth::Pcm TreeBeastDeath();
engine::synth::Pcm RavenAttack();
engine::synth::Pcm RavenDeath();
engine::synth::Pcm WerevolfAttack();
engine::synth::Pcm WerevolfDeath();

engine::synth::Pcm MudDeath();
engine::synth::Pcm Blorp();
engine::synth::Pcm WitchDeath();
engine::synth::Pcm ShadowDeath();
engine::synth::Pcm FluffyDeath();

engine::synth::Pcm MudShotImpact();
engine::synth::Pcm WitchShotImpact();
engine::synth::Pcm ShadowShotImpact();
engine::synth::Pcm FluffyShotImpact();

}  // namespace gatehold::content
