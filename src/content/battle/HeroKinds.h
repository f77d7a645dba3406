#pragma once

#include <string_view>

#include "game/combat/TrajectoryModel.h"
#include "platform/Vec2.h"

namespace gatehold::content {

// How a hero's projectile turns in flight.
enum class ProjectileTurn { kSpins, kStill, kNoseFirst };

// What sets one hero apart in battle: the art, the launch point, the projectile's shape and
// body, and the sounds. Hero index as everywhere: 0 Olaf .. 5 BOOM-BOOM.
struct HeroKind {
  std::string_view name;         // in the template paths, e.g. "BOOM-BOOM"
  std::string_view file;         // in the picture names, e.g. "boom_boom"
  engine::Vec2 launch_point;     // from the hero's feet, world units
  engine::Vec2 projectile_size;  // the picture, world units
  float collider_radius = 0.0f;  // a disc, or
  engine::Vec2 collider_box{};   // a box for the long ones
  ProjectileBody body;
  float angular_drag = 0.05f;
  ProjectileTurn turn = ProjectileTurn::kStill;
  engine::Vec2 center_of_mass{};  // from the projectile's centre (Fiona's arrow only)
  std::string_view throw_clip;
  std::string_view hit_clip;
};

// The kind of hero `hero` (clamped into 0..5).
const HeroKind& HeroKindOf(int hero);

// Where the hero's projectile starts when the hero's feet are at `feet`.
engine::Vec2 LaunchPoint(int hero, engine::Vec2 feet);
// The height of the projectile's centre above the ground when it first touches it, flying
// level; for the long ones, nose down, a little more.
float LandingClearance(int hero);
// A throw of this hero ready for the trajectory model: its body, its start, the world's gravity.
ThrowSetup ThrowOf(int hero, engine::Vec2 feet, engine::Vec2 swipe, int power_level);

}  // namespace gatehold::content
