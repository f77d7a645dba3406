#pragma once

#include <initializer_list>
#include <vector>

namespace engine::synth {

// A value that moves through points in time (a pitch, a filter centre, a loudness): between two
// positive points it glides exponentially, as ears hear pitch and loudness; otherwise linearly.
// Before the first point and after the last it holds.
class Contour {
 public:
  struct Point {
    double t;
    double value;
  };

  Contour(std::initializer_list<Point> points);
  explicit Contour(double constant) : Contour({{0.0, constant}}) {}

  double At(double t) const;

 private:
  std::vector<Point> points_;
  // Per segment, the log of its end over its start; 0 where the segment glides linearly.
  std::vector<double> log_ratios_;
};

}  // namespace engine::synth
