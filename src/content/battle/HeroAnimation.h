#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace gatehold::content {

// The hero's animation controller. "Idle" breathes; "PreShoot" winds up and holds while the
// finger is down; "Shoot" swings and calls `Shooting` at its release point; "Exhausted" slumps and
// "Tired" breathes heavily, greyed, until "Recovered". The moves go to the hero's child "Visual";
// the hero object itself stays where it stands.
//
// Triggers: "PreShoot", "Shoot", "NotShooted", "Exhausted", "Recovered". Idle consumes a stale
// "NotShooted" or "Recovered" by re-entering itself, so neither can cut a later wind-up short.
std::shared_ptr<const engine::AnimatorController> HeroController();

// Seconds from the start of the throw to its release point, and the whole throw. The hero takes
// no new touch until the throw is over, so it is short enough for a quick player's next flick.
inline constexpr float kHeroReleaseSeconds = 0.08f;
inline constexpr float kHeroThrowSeconds = 0.20f;
// A wind-up that no release follows (a cancelled touch, say) gives up after this long; a
// release that late would not be a throw anyway.
inline constexpr float kHeroWindUpHoldSeconds = 1.0f;

}  // namespace gatehold::content
