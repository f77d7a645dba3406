#pragma once

#include <optional>
#include <vector>

#include "game/combat/TrajectoryModel.h"
#include "platform/Vec2.h"

namespace gatehold::app {

// Where a walking or flying enemy is and where it goes: it moves left at `speed` until it
// reaches `stop_x`, at the height it has.
struct MovingTarget {
  engine::Vec2 aim;          // the middle of its body now
  float speed = 0.0f;        // leftwards, while it moves
  float stop_x = 0.0f;       // where its move ends
  float half_height = 0.3f;  // how far above or below `aim` a projectile still hits

  engine::Vec2 After(float seconds) const;
};

// Every throw the bot may make with one hero, worked out once: for a grid of swipes (angle and
// length), the height and flight time at which the projectile passes each column of x. Aiming
// is then a walk over the swipes with a few look-ups each, in place of a flight search per
// frame. A table holds for one throw set-up (the hero's power, projectile body, launch point and
// gravity); Matches says whether a set-up is still the one it was made for.
class ThrowTable {
 public:
  static constexpr float kColumnWidth = 0.05f;  // world units between columns of x
  static constexpr float kReach = 18.0f;        // columns go this far right of the launch point
  static constexpr float kMaxFlightSeconds = 4.0f;
  // Below this height a flight has met the ground; it reaches no further column.
  static constexpr float kGroundCut = -4.2f;

  explicit ThrowTable(const ThrowSetup& setup);

  bool Matches(const ThrowSetup& setup) const;
  size_t throw_count() const { return swipes_.size(); }

  struct Aim {
    engine::Vec2 swipe;
    float flight_seconds = 0.0f;
    float miss = 0.0f;  // height between the flight and the target's middle where they meet
  };
  // The best swipe to hit `target` when the projectile leaves `lead_seconds` after the swipe
  // begins; none when no throw of the table comes within the target's half height.
  std::optional<Aim> AimAt(const MovingTarget& target, float lead_seconds) const;

 private:
  struct Passage {
    float y = 0.0f;
    float seconds = 0.0f;
  };
  // A flight passes the columns from the first on, up to where it meets the ground or its time
  // runs out: its row holds those alone.
  struct Row {
    size_t first = 0;  // in passages_
    int count = 0;
  };
  int Column(float x) const;
  // Null where the flight never gets.
  const Passage* At(size_t swipe, int column) const {
    const Row& row = rows_[swipe];
    return column < row.count ? &passages_[row.first + static_cast<size_t>(column)] : nullptr;
  }
  void Fill(const TrajectoryModel& model);

  ThrowSetup setup_;
  int columns_ = 0;
  std::vector<engine::Vec2> swipes_;
  std::vector<Row> rows_;          // one per swipe
  std::vector<Passage> passages_;  // the rows one after the other
};

}  // namespace gatehold::app
