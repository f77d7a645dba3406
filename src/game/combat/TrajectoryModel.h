#pragma once

#include <array>
#include <optional>

#include "game/combat/Weapon.h"
#include "platform/Vec2.h"

namespace gatehold {

// How a projectile's body flies: what its template gives the physics body.
struct ProjectileBody {
  float mass = 1.0f;
  float gravity_scale = 1.0f;
  float linear_drag = 0.0f;
};

// Everything that decides a throw's flight before it touches anything.
struct ThrowSetup {
  engine::Vec2 swipe;   // pixels, as the input stores it; longer ones are cut to 200 as it does
  int power_level = 0;  // the hero's power statistic, 0..6
  std::array<float, 7> power_table = Weapon::kPowerTable;
  ProjectileBody body;
  engine::Vec2 start;  // the launch point: where the pool puts the projectile
  engine::Vec2 gravity{0.0f, -9.81f};
  float step_seconds = 0.02f;
  float max_swipe = 200.0f;
};

// Where a throw goes, worked out from the same rules the physics world follows: the launch
// force acts over the first step only, then every step adds gravity, damps the velocity by
// 1 / (1 + step × drag) and moves by step × velocity. The flight is in closed form, so a bot can
// ask for any moment or search for the swipe that reaches a point.
//
// Positions are of the projectile's object (its body's origin). That is the path of the centre
// of mass too, except for Fiona's arrow, whose centre lies towards its head: its nose is turned
// by setting the rotation about the origin, so the origin is what moves by the velocity each
// step. Collisions are not modelled (the flight goes on through the ground), and speeds stay far
// below the world's limit of 2 units a step.
class TrajectoryModel {
 public:
  explicit TrajectoryModel(const ThrowSetup& setup);

  // The force the launch adds: the swipe (cut to its maximum) times the power of the level.
  engine::Vec2 launch_force() const { return force_; }
  // The velocity after the first step.
  engine::Vec2 launch_velocity() const { return first_velocity_; }

  // Position and velocity after `steps` physics steps (0 is the start).
  engine::Vec2 PositionAfter(int steps) const;
  engine::Vec2 VelocityAfter(int steps) const;
  // The same at a time, between steps by straight lines as the world moves.
  engine::Vec2 PositionAt(float seconds) const;

  struct Crossing {
    engine::Vec2 point;
    float seconds = 0.0f;
  };
  // Where the centre first comes down through `height`, falling; none within `max_seconds`.
  std::optional<Crossing> LandingAt(float height, float max_seconds = 10.0f) const;
  // Where the centre first passes `x` going right; none within `max_seconds`.
  std::optional<Crossing> CrossingX(float x, float max_seconds = 10.0f) const;
  // The highest point of the flight.
  engine::Vec2 Apex(float max_seconds = 10.0f) const;

  static engine::Vec2 LaunchForce(engine::Vec2 swipe, int power_level,
                                  const std::array<float, 7>& power_table = Weapon::kPowerTable,
                                  float max_swipe = 200.0f);

 private:
  ThrowSetup setup_;
  engine::Vec2 force_;
  engine::Vec2 first_velocity_;
  double keep_ = 1.0;      // velocity kept per step: 1 / (1 + step × drag)
  engine::Vec2 terminal_;  // velocity the flight tends to, with drag
};

}  // namespace gatehold
