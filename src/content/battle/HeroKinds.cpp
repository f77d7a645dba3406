#include "content/battle/HeroKinds.h"

#include <algorithm>
#include <array>

#include "content/sounds/SoundBank.h"
#include "platform/physics/PhysicsWorld.h"

namespace gatehold::content {

namespace {

// Bodies: the longest swipe (200 px) at 45 degrees carries every projectile past the enemies'
// entry at x = 10.5 at power level 0, and a short one (50 px) drops it just in front of the
// castle. Linear drag shortens long throws much more than short ones, which is what spreads the
// two apart; the heroes who throw from higher up need more of it. Masses then set the reach.
constexpr std::array<HeroKind, 6> kHeroes = {{
    {.name = "Olaf",
     .file = "olaf",
     .launch_point = {-0.42f, 1.79f},
     .projectile_size = {1.00f, 1.00f},
     .collider_radius = 0.34f,
     .body = {.mass = 1.25f, .gravity_scale = 2.0f, .linear_drag = 1.25f},
     .angular_drag = 0.5f,
     .turn = ProjectileTurn::kSpins,
     .throw_clip = clip::kThrowAxe,
     .hit_clip = clip::kHitAxe},
    {.name = "Odi",
     .file = "odi",
     .launch_point = {-0.58f, 1.96f},
     .projectile_size = {0.50f, 0.50f},
     .collider_radius = 0.20f,
     .body = {.mass = 1.18f, .gravity_scale = 2.0f, .linear_drag = 1.35f},
     .turn = ProjectileTurn::kStill,
     .throw_clip = clip::kThrowSling,
     .hit_clip = clip::kHitSling},
    {.name = "Fiona",
     .file = "fiona",
     .launch_point = {0.53f, 0.94f},
     .projectile_size = {1.10f, 0.24f},
     .collider_box = {1.00f, 0.12f},
     .body = {.mass = 2.2f, .gravity_scale = 1.6f, .linear_drag = 0.42f},
     .turn = ProjectileTurn::kNoseFirst,
     .center_of_mass = {0.12f, 0.0f},
     .throw_clip = clip::kThrowArrow,
     .hit_clip = clip::kHitArrow},
    {.name = "Morgana",
     .file = "morgana",
     .launch_point = {0.52f, 1.16f},
     .projectile_size = {0.80f, 0.80f},
     .collider_radius = 0.27f,
     .body = {.mass = 2.3f, .gravity_scale = 1.6f, .linear_drag = 0.35f},
     .angular_drag = 0.5f,
     .turn = ProjectileTurn::kSpins,
     .throw_clip = clip::kThrowOrb,
     .hit_clip = clip::kHitOrb},
    {.name = "Maximus",
     .file = "maximus",
     .launch_point = {0.09f, 1.34f},
     .projectile_size = {1.60f, 0.30f},
     .collider_box = {1.50f, 0.12f},
     .body = {.mass = 1.62f, .gravity_scale = 1.8f, .linear_drag = 0.85f},
     .turn = ProjectileTurn::kNoseFirst,
     .throw_clip = clip::kThrowJavelin,
     .hit_clip = clip::kHitJavelin},
    {.name = "BOOM-BOOM",
     .file = "boom_boom",
     .launch_point = {-0.42f, 1.60f},
     .projectile_size = {1.10f, 1.10f},
     .collider_radius = 0.36f,
     .body = {.mass = 1.12f, .gravity_scale = 2.4f, .linear_drag = 1.4f},
     .angular_drag = 0.5f,
     .turn = ProjectileTurn::kSpins,
     .throw_clip = clip::kThrowBomb,
     .hit_clip = clip::kHitBomb},
}};

// A long projectile comes down nose first, about 30 degrees below level.
constexpr float kNoseDownShare = 0.5f;

}  // namespace

const HeroKind& HeroKindOf(int hero) {
  return kHeroes[static_cast<size_t>(std::clamp(hero, 0, static_cast<int>(kHeroes.size()) - 1))];
}

engine::Vec2 LaunchPoint(int hero, engine::Vec2 feet) {
  return feet + HeroKindOf(hero).launch_point;
}

float LandingClearance(int hero) {
  const HeroKind& kind = HeroKindOf(hero);
  if (kind.collider_radius > 0.0f) return kind.collider_radius;
  return kNoseDownShare * 0.5f * kind.collider_box.x;
}

ThrowSetup ThrowOf(int hero, engine::Vec2 feet, engine::Vec2 swipe, int power_level) {
  ThrowSetup setup;
  setup.swipe = swipe;
  setup.power_level = power_level;
  setup.body = HeroKindOf(hero).body;
  setup.start = LaunchPoint(hero, feet);
  return setup;
}

}  // namespace gatehold::content
