#pragma once

#include "platform/audio/Pcm.h"

// The heroes' throws, one per weapon (Olaf's axe, Odi's sling, Fiona's bow, Morgana's orb,
// Maximus's javelin, BOOM-BOOM's bomb), their projectiles' hits, and the exhausted hero.
namespace gatehold::content {

engine::synth::Pcm ThrowAxe();
engine::synth::Pcm ThrowSling();
engine::synth::Pcm ThrowArrow();
engine::synth::Pcm ThrowOrb();
engine::synth::Pcm ThrowJavelin();
engine::synth::Pcm ThrowBomb();

engine::synth::Pcm HitAxe();
engine::synth::Pcm HitSling();
engine::synth::Pcm HitArrow();
engine::synth::Pcm HitOrb();
engine::synth::Pcm HitJavelin();
engine::synth::Pcm HitBomb();

engine::synth::Pcm HeroExhausted();

}  // namespace gatehold::content
