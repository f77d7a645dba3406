/*
 * Stores time points in order with one precomputed log ratio per segment, so that At needs a
 * binary search and at most one exponential.
 */
#include "platform/audio/Contour.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

Contour::Contour(std::initializer_list<Point> points) : points_(points) {
  // At reads front() and back(), so an empty list becomes a constant 0.
  if (points_.empty()) points_.push_back({0.0, 0.0});
  // Stable, so points with equal times keep their given order and form a step.
  std::stable_sort(points_.begin(), points_.end(),
                   [](const Point& a, const Point& b) { return a.t < b.t; });
  log_ratios_.reserve(points_.size());
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const double a = points_[i].value;
    const double b = points_[i + 1].value;
    // Equal values give log(1) = 0 as well, and the linear branch then yields the same constant.
    log_ratios_.push_back(a > 0.0 && b > 0.0 ? std::log(b / a) : 0.0);
  }
}

double Contour::At(double t) const {
  if (t <= points_.front().t) return points_.front().value;
  if (t >= points_.back().t) return points_.back().value;
  const auto after = std::upper_bound(points_.begin(), points_.end(), t,
                                      [](double time, const Point& p) { return time < p.t; });
  // With points at 0, 1 and 2, t = 1 finds the point at 2 and so uses the segment from 1 to 2.
  const auto segment = static_cast<std::size_t>(after - points_.begin()) - 1;
  const Point& a = points_[segment];
  const Point& b = points_[segment + 1];
  const double x = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0;
  // Halfway from 100 to 400 this gives 200, where a straight line would give 250.
  if (log_ratios_[segment] != 0.0) return a.value * std::exp(log_ratios_[segment] * x);
  return a.value + (b.value - a.value) * x;
}

}  // namespace engine::synth
