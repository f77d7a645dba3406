/*
 * Declares the names by which clips are requested, the row that ties a name to its recipe, and two
 * ways in: walk the rows, or render one clip by name. A caller that walks the rows calls each
 * recipe itself and finds the loop flag beside it, while RenderClip returns samples only. The
 * constants keep callers and table on one spelling: a mistyped constant fails to compile, a
 * mistyped string is noticed only at run time.
 */
#pragma once

#include <span>
#include <string_view>

#include "platform/audio/Pcm.h"

// Every sound of the game, by name. Each clip is synthesised by its recipe; the game renders the
// bank once at start-up and hands the samples to the audio backend.
namespace gatehold::content {

namespace clip {
// Names are compared character by character, case included, so text that refers to a clip must
// match these strings exactly.
inline constexpr std::string_view kThrowAxe = "throw_axe";
inline constexpr std::string_view kThrowSling = "throw_sling";
inline constexpr std::string_view kThrowArrow = "throw_arrow";
inline constexpr std::string_view kThrowOrb = "throw_orb";
inline constexpr std::string_view kThrowJavelin = "throw_javelin";
inline constexpr std::string_view kThrowBomb = "throw_bomb";
inline constexpr std::string_view kHitAxe = "hit_axe";
inline constexpr std::string_view kHitSling = "hit_sling";
inline constexpr std::string_view kHitArrow = "hit_arrow";
inline constexpr std::string_view kHitOrb = "hit_orb";
inline constexpr std::string_view kHitJavelin = "hit_javelin";
inline constexpr std::string_view kHitBomb = "hit_bomb";
inline constexpr std::string_view kHeroExhausted = "hero_exhausted";

// Grouping and order are for the reader; lookup goes by name alone.
inline constexpr std::string_view kClawAttack = "claw_attack";
inline constexpr std::string_view kClawDeath = "claw_death";
inline constexpr std::string_view kSkeletonAttack = "skeleton_attack";
inline constexpr std::string_view kSkeletonDeath = "skeleton_death";
inline constexpr std::string_view kKentavrAttack = "kentavr_attack";
inline constexpr std::string_view kKentavrDeath = "kentavr_death";
inline constexpr std::string_view kTreeBeastAttack = "tree_beast_attack";
inline constexpr std::string_view kTreeBeastDeath = "tree_beast_death";
inline constexpr std::string_view kRavenAttack = "raven_attack";
inline constexpr std::string_view kRavenDeath = "raven_death";
inline constexpr std::string_view kWerevolfAttack = "werevolf_attack";
inline constexpr std::string_view kWerevolfDeath = "werevolf_death";
inline constexpr std::string_view kMudDeath = "mud_death";
inline constexpr std::string_view kBlorp = "blorp";
inline constexpr std::string_view kWitchDeath = "witch_death";
inline constexpr std::string_view kShadowDeath = "shadow_death";
inline constexpr std::string_view kFluffyDeath = "fluffy_death";
inline constexpr std::string_view kMudShotImpact = "mud_shot_impact";
inline constexpr std::string_view kWitchShotImpact = "witch_shot_impact";
inline constexpr std::string_view kShadowShotImpact = "shadow_shot_impact";
inline constexpr std::string_view kFluffyShotImpact = "fluffy_shot_impact";
inline constexpr std::string_view kWitchBossShotImpact = "witch_boss_shot_impact";

inline constexpr std::string_view kRatbarbAttack = "ratbarb_attack";
inline constexpr std::string_view kRatbarbDeath = "ratbarb_death";
inline constexpr std::string_view kRatbarbArmor = "ratbarb_armor";
inline constexpr std::string_view kTrolAttack = "trol_attack";
inline constexpr std::string_view kTrolDeath = "trol_death";
inline constexpr std::string_view kBeastAttack = "beast_attack";
inline constexpr std::string_view kBeastDeath = "beast_death";
inline constexpr std::string_view kTreeBossAttack = "tree_boss_attack";
inline constexpr std::string_view kTreeBossDeath = "tree_boss_death";
inline constexpr std::string_view kWitchBossCackle = "witch_boss_cackle";
inline constexpr std::string_view kWitchBossDeath = "witch_boss_death";

inline constexpr std::string_view kGateOpen = "gate_open";
inline constexpr std::string_view kCastleDefeat = "castle_defeat";
inline constexpr std::string_view kUiClick = "ui_click";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kReward = "reward";

// The two clips whose rows are marked as loops.
inline constexpr std::string_view kMusicMenu = "music_menu";
inline constexpr std::string_view kMusicBattle = "music_battle";
}  // namespace clip

// A plain aggregate that the bank fills by position, so reordering the members means reordering
// the values in its rows.
struct ClipRecipe {
  // A view and not a copy: the text must outlive the row, as string literals do.
  std::string_view name;
  // Takes no arguments, so a recipe holds its own settings, and returns a Pcm by value that
  // belongs to the caller. It must not be null, as RenderClip calls it unchecked.
  engine::synth::Pcm (*render)();
  // Describes the clip for whoever plays it; RenderClip does not read it.
  bool loops;
};

// A read-only view of the rows in table order; getting it renders nothing.
std::span<const ClipRecipe> SoundBank();

// Renders the clip of that name. An unknown name is logged as an error and gives a short silent
// clip, so a missing sound never stops the game.
engine::synth::Pcm RenderClip(std::string_view name);

}  // namespace gatehold::content
