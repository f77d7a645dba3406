#include "platform/PortableMath.h"

#include <cmath>

namespace engine::portable {

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;
// pi/2 split into a short head (k * head is exact for the angles a battle sees) and its tail.
constexpr double kHalfPiHead = 1.57079632673412561417e+00;
constexpr double kHalfPiTail = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 0.63661977236758134308;

// Taylor series on |r| <= pi/4: ten terms leave an error far below a double's last bit.
double SinSeries(double r) {
  double r2 = r * r, term = r, sum = r;
  for (int n = 1; n < 10; ++n) {
    term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double CosSeries(double r) {
  double r2 = r * r, term = 1.0, sum = 1.0;
  for (int n = 1; n < 10; ++n) {
    term *= -r2 / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// The angle as r + quadrant * pi/2 with |r| <= pi/4.
double Reduce(double radians, int& quadrant) {
  double k = std::nearbyint(radians * kTwoOverPi);
  quadrant = static_cast<int>(static_cast<long long>(k) & 3);
  return (radians - k * kHalfPiHead) - k * kHalfPiTail;
}

// atan on [0, 1]: the argument halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) so
// that a short odd series suffices.
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  double t2 = t * t, power = t, sum = t;
  for (int n = 1; n < 13; ++n) {
    power *= -t2;
    sum += power / static_cast<double>(2 * n + 1);
  }
  return 4.0 * sum;
}

}  // namespace

double Sin(double radians) {
  if (!std::isfinite(radians)) return radians - radians;
  int quadrant = 0;
  double r = Reduce(radians, quadrant);
  switch (quadrant) {
    case 0:
      return SinSeries(r);
    case 1:
      return CosSeries(r);
    case 2:
      return -SinSeries(r);
    default:
      return -CosSeries(r);
  }
}

double Cos(double radians) {
  if (!std::isfinite(radians)) return radians - radians;
  int quadrant = 0;
  double r = Reduce(radians, quadrant);
  switch (quadrant) {
    case 0:
      return CosSeries(r);
    case 1:
      return -SinSeries(r);
    case 2:
      return -CosSeries(r);
    default:
      return SinSeries(r);
  }
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double ay = std::fabs(y), ax = std::fabs(x);
  double angle;
  if (ax == 0.0 && ay == 0.0)
    angle = 0.0;
  else if (std::isinf(ax) && std::isinf(ay))
    angle = kPi / 4.0;
  else if (ay <= ax)
    angle = AtanUnit(ay / ax);
  else
    angle = kHalfPi - AtanUnit(ax / ay);
  if (std::signbit(x)) angle = kPi - angle;
  return std::signbit(y) ? -angle : angle;
}

}  // namespace engine::portable

// The C library's float functions, replaced for the whole program (see the header).
extern "C" {

float sinf(float radians) {
  return static_cast<float>(engine::portable::Sin(radians));
}

float cosf(float radians) {
  return static_cast<float>(engine::portable::Cos(radians));
}

float atan2f(float y, float x) {
  return static_cast<float>(engine::portable::Atan2(y, x));
}

// Squares of floats are exact in double, so this rounds twice at most: the same everywhere.
float hypotf(float x, float y) {
  double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // extern "C"
