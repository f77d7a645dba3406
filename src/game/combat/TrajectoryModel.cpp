/*
 * Computes a throw's flight from formulas instead of running the physics. The constructor turns
 * the set-up into the launch force, the first step's velocity, the share of velocity kept per step
 * and, with drag, a limiting velocity; the queries then only read these. VelocityAfter and
 * PositionAfter solve the rule v' = keep × (v + step × a) directly for a step number, and the
 * time, landing, crossing and apex queries build on them. Intermediate sums are in double and
 * rounded to float on return.
 */
#include "game/combat/TrajectoryModel.h"

#include <algorithm>
#include <cmath>

namespace gatehold {

namespace {

struct Vec2d {
  double x = 0.0;
  double y = 0.0;
};

Vec2d ToDouble(engine::Vec2 v) {
  return {v.x, v.y};
}

engine::Vec2 ToFloat(Vec2d v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

}  // namespace

// The cut keeps the direction: with a maximum of 200, a swipe of (300, 400) becomes (120, 160),
// which at 10 per pixel gives (1200, 1600). A level outside the table takes its nearest end.
engine::Vec2 TrajectoryModel::LaunchForce(engine::Vec2 swipe, int power_level,
                                          const std::array<float, 7>& power_table,
                                          float max_swipe) {
  if (swipe.Length() > max_swipe) swipe = swipe.Normalized() * max_swipe;
  int level = std::clamp(power_level, 0, static_cast<int>(power_table.size()) - 1);
  return swipe * power_table[static_cast<size_t>(level)];
}

TrajectoryModel::TrajectoryModel(const ThrowSetup& setup) : setup_(setup) {
  force_ = LaunchForce(setup.swipe, setup.power_level, setup.power_table, setup.max_swipe);
  double h = setup.step_seconds;
  keep_ = 1.0 / (1.0 + h * std::max(0.0f, setup.body.linear_drag));
  Vec2d a = ToDouble(setup.gravity * setup.body.gravity_scale);
  // A body without positive mass ignores the launch force and gets gravity alone.
  double inverse_mass = setup.body.mass > 0.0f ? 1.0 / setup.body.mass : 0.0;
  Vec2d f = ToDouble(force_);
  first_velocity_ = ToFloat({keep_ * h * (a.x + f.x * inverse_mass),  //
                             keep_ * h * (a.y + f.y * inverse_mass)});
  // The limit solves v = keep × (v + step × a), which comes to a / drag: -9.81 with drag 0.5 gives
  // -19.62. Without drag the divisor would be zero, so terminal_ stays unset and the queries
  // branch on keep_ first.
  if (keep_ < 1.0) {
    double scale = keep_ * h / (1.0 - keep_);
    terminal_ = ToFloat({a.x * scale, a.y * scale});
  }
}

engine::Vec2 TrajectoryModel::VelocityAfter(int steps) const {
  if (steps <= 0) return {};
  double h = setup_.step_seconds;
  Vec2d v1 = ToDouble(first_velocity_);
  double n = steps;
  if (keep_ >= 1.0) {
    Vec2d a = ToDouble(setup_.gravity * setup_.body.gravity_scale);
    return ToFloat({v1.x + (n - 1.0) * h * a.x, v1.y + (n - 1.0) * h * a.y});
  }
  Vec2d t = ToDouble(terminal_);
  // The gap to the terminal velocity shrinks by keep_ each step; the exponent is n - 1 because v1
  // is already the velocity after step 1.
  double decay = std::pow(keep_, n - 1.0);
  return ToFloat({t.x + decay * (v1.x - t.x), t.y + decay * (v1.y - t.y)});
}

engine::Vec2 TrajectoryModel::PositionAfter(int steps) const {
  if (steps <= 0) return setup_.start;
  double h = setup_.step_seconds;
  Vec2d p0 = ToDouble(setup_.start);
  Vec2d v1 = ToDouble(first_velocity_);
  double n = steps;
  if (keep_ >= 1.0) {
    Vec2d a = ToDouble(setup_.gravity * setup_.body.gravity_scale);
    // Gravity's extra velocity in step k is (k - 1) × step × a, and 0 + 1 + ... + (n - 1) is n(n -
    // 1) / 2.
    double fall = h * n * (n - 1.0) / 2.0;
    return ToFloat({p0.x + h * (n * v1.x + fall * a.x), p0.y + h * (n * v1.y + fall * a.y)});
  }
  Vec2d t = ToDouble(terminal_);
  // Geometric sum of keep_^0 to keep_^(n - 1): how much of the gap v1 - t the n steps add up.
  double sum = (1.0 - std::pow(keep_, n)) / (1.0 - keep_);
  return ToFloat({p0.x + h * (n * t.x + (v1.x - t.x) * sum),  //
                  p0.y + h * (n * t.y + (v1.y - t.y) * sum)});
}

engine::Vec2 TrajectoryModel::PositionAt(float seconds) const {
  if (seconds <= 0.0f) return setup_.start;
  float steps = seconds / setup_.step_seconds;
  int before = static_cast<int>(std::floor(steps));
  float share = steps - static_cast<float>(before);
  return engine::Lerp(PositionAfter(before), PositionAfter(before + 1), share);
}

std::optional<TrajectoryModel::Crossing> TrajectoryModel::LandingAt(float height,
                                                                    float max_seconds) const {
  int last = static_cast<int>(std::ceil(max_seconds / setup_.step_seconds));
  engine::Vec2 previous = PositionAfter(0);
  for (int n = 1; n <= last; ++n) {
    engine::Vec2 now = PositionAfter(n);
    // Being under `height` is not enough, since a throw from below it is under it while still
    // rising. Falling from 0.3 to -0.1 with height 0 gives a share of 0.75.
    if (now.y < height && now.y < previous.y) {
      float share = previous.y == now.y ? 1.0f : (previous.y - height) / (previous.y - now.y);
      share = std::clamp(share, 0.0f, 1.0f);
      return Crossing{engine::Lerp(previous, now, share),
                      (static_cast<float>(n - 1) + share) * setup_.step_seconds};
    }
    previous = now;
  }
  return std::nullopt;
}

std::optional<TrajectoryModel::Crossing> TrajectoryModel::CrossingX(float x,
                                                                    float max_seconds) const {
  int last = static_cast<int>(std::ceil(max_seconds / setup_.step_seconds));
  engine::Vec2 previous = PositionAfter(0);
  // A start at or beyond `x` counts as crossed at time 0; past this test, previous.x is below `x`
  // on each turn of the loop.
  if (previous.x >= x) return Crossing{previous, 0.0f};
  for (int n = 1; n <= last; ++n) {
    engine::Vec2 now = PositionAfter(n);
    if (now.x >= x) {
      float share = now.x == previous.x ? 1.0f : (x - previous.x) / (now.x - previous.x);
      return Crossing{engine::Lerp(previous, now, share),
                      (static_cast<float>(n - 1) + share) * setup_.step_seconds};
    }
    previous = now;
  }
  return std::nullopt;
}

engine::Vec2 TrajectoryModel::Apex(float max_seconds) const {
  int last = static_cast<int>(std::ceil(max_seconds / setup_.step_seconds));
  engine::Vec2 highest = PositionAfter(0);
  for (int n = 1; n <= last; ++n) {
    engine::Vec2 now = PositionAfter(n);
    // Under downward gravity no later step can be higher, so the search ends early. The result is
    // the highest step end, not a point between steps.
    if (now.y < highest.y && VelocityAfter(n).y < 0.0f) break;
    if (now.y > highest.y) highest = now;
  }
  return highest;
}

}  // namespace gatehold
