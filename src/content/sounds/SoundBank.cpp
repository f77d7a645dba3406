/*
 * Maps clip names to the functions that synthesise them. One compile-time table pairs each name
 * with its recipe and a loop flag; SoundBank exposes it to callers that want the whole set, and
 * RenderClip searches it for a single name. Nothing rendered is kept here, so each successful
 * RenderClip call runs the recipe again.
 */
#include "content/sounds/SoundBank.h"

#include <algorithm>
#include <array>

#include "content/sounds/BattleSounds.h"
#include "content/sounds/BossSounds.h"
#include "content/sounds/EnemySounds.h"
#include "content/sounds/HeroSounds.h"
#include "content/sounds/Music.h"
#include "content/sounds/UiSounds.h"
#include "platform/Log.h"

namespace gatehold::content {

namespace {

constexpr double kMissingClipSeconds = 0.05;

// The size comes from the rows, so a new clip needs a name in the header and a row here, with no
// count to keep. A name without a row still compiles and shows up only as the error logged by
// RenderClip. The flag has to agree with the recipe: the two music recipes end in FinishLoop,
// which leaves the edges unfaded for repeating.
constexpr auto kBank = std::to_array<ClipRecipe>({
    {clip::kThrowAxe, &ThrowAxe, false},
    {clip::kThrowSling, &ThrowSling, false},
    {clip::kThrowArrow, &ThrowArrow, false},
    {clip::kThrowOrb, &ThrowOrb, false},
    {clip::kThrowJavelin, &ThrowJavelin, false},
    {clip::kThrowBomb, &ThrowBomb, false},
    {clip::kHitAxe, &HitAxe, false},
    {clip::kHitSling, &HitSling, false},
    {clip::kHitArrow, &HitArrow, false},
    {clip::kHitOrb, &HitOrb, false},
    {clip::kHitJavelin, &HitJavelin, false},
    {clip::kHitBomb, &HitBomb, false},
    {clip::kHeroExhausted, &HeroExhausted, false},
    {clip::kClawAttack, &ClawAttack, false},
    {clip::kClawDeath, &ClawDeath, false},
    {clip::kSkeletonAttack, &SkeletonAttack, false},
    {clip::kSkeletonDeath, &SkeletonDeath, false},
    {clip::kKentavrAttack, &KentavrAttack, false},
    {clip::kKentavrDeath, &KentavrDeath, false},
    {clip::kTreeBeastAttack, &TreeBeastAttack, false},
    {clip::kTreeBeastDeath, &TreeBeastDeath, false},
    {clip::kRavenAttack, &RavenAttack, false},
    {clip::kRavenDeath, &RavenDeath, false},
    {clip::kWerevolfAttack, &WerevolfAttack, false},
    {clip::kWerevolfDeath, &WerevolfDeath, false},
    {clip::kMudDeath, &MudDeath, false},
    {clip::kBlorp, &Blorp, false},
    {clip::kWitchDeath, &WitchDeath, false},
    {clip::kShadowDeath, &ShadowDeath, false},
    {clip::kFluffyDeath, &FluffyDeath, false},
    {clip::kMudShotImpact, &MudShotImpact, false},
    {clip::kWitchShotImpact, &WitchShotImpact, false},
    {clip::kShadowShotImpact, &ShadowShotImpact, false},
    {clip::kFluffyShotImpact, &FluffyShotImpact, false},
    {clip::kRatbarbAttack, &RatbarbAttack, false},
    {clip::kRatbarbDeath, &RatbarbDeath, false},
    {clip::kRatbarbArmor, &RatbarbArmor, false},
    {clip::kTrolAttack, &TrolAttack, false},
    {clip::kTrolDeath, &TrolDeath, false},
    {clip::kBeastAttack, &BeastAttack, false},
    {clip::kBeastDeath, &BeastDeath, false},
    {clip::kTreeBossAttack, &TreeBossAttack, false},
    {clip::kTreeBossDeath, &TreeBossDeath, false},
    {clip::kWitchBossCackle, &WitchBossCackle, false},
    {clip::kWitchBossDeath, &WitchBossDeath, false},
    {clip::kWitchBossShotImpact, &WitchBossShotImpact, false},
    {clip::kGateOpen, &GateOpen, false},
    {clip::kCastleDefeat, &CastleDefeat, false},
    {clip::kUiClick, &UiClick, false},
    {clip::kPurchase, &Purchase, false},
    {clip::kReward, &Reward, false},
    {clip::kMusicMenu, &MusicMenu, true},
    {clip::kMusicBattle, &MusicBattle, true},
});

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const ClipRecipe> SoundBank() {
  return kBank;
}

engine::synth::Pcm RenderClip(std::string_view name) {
  // The scan goes from the top, so the first of two rows with the same name would win.
  const auto found = std::find_if(kBank.begin(), kBank.end(),
                                  [name](const ClipRecipe& recipe) { return recipe.name == name; });
  if (found == kBank.end()) {
    engine::log::Error("Unknown sound clip '{}'; playing silence instead", name);
    return engine::synth::Silence(kMissingClipSeconds);
  }
  // Hands back the samples alone; a caller that needs the loop flag has to read it from the row in
  // SoundBank.
  return found->render();
}

}  // namespace gatehold::content
