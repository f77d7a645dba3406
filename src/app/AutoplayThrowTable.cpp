#include "app/AutoplayThrowTable.h"

#include <algorithm>
#include <cmath>

namespace gatehold::app {

namespace {

// The swipes of the table: flat to steep, short (just a swipe) to the longest that counts.
constexpr float kFirstDegrees = -10.0f;
constexpr float kLastDegrees = 85.0f;
constexpr float kDegreeStep = 2.5f;
constexpr float kShortest = 45.0f;
constexpr float kLongest = 200.0f;
constexpr float kLengthStep = 5.0f;
// Among the throws that hit, a quicker one is worth this much height of miss per second.
constexpr float kMissPerSecond = 0.05f;

bool Same(engine::Vec2 a, engine::Vec2 b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

engine::Vec2 MovingTarget::After(float seconds) const {
  return {std::max(stop_x, aim.x - speed * seconds), aim.y};
}

ThrowTable::ThrowTable(const ThrowSetup& setup) : setup_(setup) {
  columns_ = static_cast<int>(std::ceil(kReach / kColumnWidth)) + 1;
  for (float degrees = kFirstDegrees; degrees <= kLastDegrees + 1e-3f; degrees += kDegreeStep) {
    float radians = degrees * engine::kDegreesToRadians;
    for (float length = kShortest; length <= kLongest + 1e-3f; length += kLengthStep)
      swipes_.push_back({length * std::cos(radians), length * std::sin(radians)});
  }
  rows_.reserve(swipes_.size());
  passages_.reserve(swipes_.size() * static_cast<size_t>(columns_) / 2);
  ThrowSetup one = setup_;
  for (engine::Vec2 swipe : swipes_) {
    one.swipe = swipe;
    Fill(TrajectoryModel(one));
  }
}

bool ThrowTable::Matches(const ThrowSetup& setup) const {
  return setup.power_level == setup_.power_level && setup.power_table == setup_.power_table &&
         setup.body.mass == setup_.body.mass &&
         setup.body.gravity_scale == setup_.body.gravity_scale &&
         setup.body.linear_drag == setup_.body.linear_drag && Same(setup.start, setup_.start) &&
         Same(setup.gravity, setup_.gravity) && setup.step_seconds == setup_.step_seconds &&
         setup.max_swipe == setup_.max_swipe;
}

// Steps the flight as the physics world does (the model's rules, one step at a time, so without
// a power per step), noting where it passes each column.
void ThrowTable::Fill(const TrajectoryModel& model) {
  double h = setup_.step_seconds;
  double keep = 1.0 / (1.0 + h * std::max(0.0f, setup_.body.linear_drag));
  double ax = setup_.gravity.x * setup_.body.gravity_scale;
  double ay = setup_.gravity.y * setup_.body.gravity_scale;
  double vx = model.launch_velocity().x;
  double vy = model.launch_velocity().y;
  double x = setup_.start.x;
  double y = setup_.start.y;
  Row& row = rows_.emplace_back(Row{passages_.size(), 0});
  int next = 0;  // the first column not yet passed
  int steps = static_cast<int>(kMaxFlightSeconds / h);
  for (int n = 1; n <= steps && next < columns_ && y >= kGroundCut; ++n) {
    if (n > 1) {
      vx = keep * (vx + h * ax);
      vy = keep * (vy + h * ay);
    }
    double nx = x + h * vx;
    double ny = y + h * vy;
    for (; next < columns_; ++next) {
      double column_x = setup_.start.x + next * static_cast<double>(kColumnWidth);
      if (column_x > nx) break;
      double share = nx > x ? (column_x - x) / (nx - x) : 1.0;
      share = std::clamp(share, 0.0, 1.0);
      passages_.push_back(
          {static_cast<float>(y + share * (ny - y)), static_cast<float>((n - 1 + share) * h)});
    }
    x = nx;
    y = ny;
  }
  row.count = next;
}

int ThrowTable::Column(float x) const {
  float offset = (x - setup_.start.x) / kColumnWidth;
  if (!(offset >= 0.0f)) return -1;
  int column = static_cast<int>(offset + 0.5f);
  return column < columns_ ? column : -1;
}

std::optional<ThrowTable::Aim> ThrowTable::AimAt(const MovingTarget& target,
                                                 float lead_seconds) const {
  std::optional<Aim> best;
  float best_score = target.half_height;
  // Where the target is when the projectile leaves: the same for every swipe.
  const engine::Vec2 first_meet = target.After(lead_seconds);
  const int first_column = Column(first_meet.x);
  for (size_t i = 0; i < swipes_.size(); ++i) {
    // Two rounds of leading: where the target will be when the throw gets there. `column` is
    // always the column of `meet`.
    engine::Vec2 meet = first_meet;
    int column = first_column;
    const Passage* passage = nullptr;
    for (int round = 0; round < 2; ++round) {
      if (column < 0) break;
      passage = At(i, column);
      if (!passage) break;
      meet = target.After(lead_seconds + passage->seconds);
      column = Column(meet.x);
    }
    if (column < 0) continue;
    passage = At(i, column);
    if (!passage) continue;
    float miss = std::abs(passage->y - meet.y);
    float score = miss + kMissPerSecond * passage->seconds;
    if (miss <= target.half_height && score < best_score) {
      best_score = score;
      best = Aim{swipes_[i], passage->seconds, passage->y - meet.y};
    }
  }
  return best;
}

}  // namespace gatehold::app
