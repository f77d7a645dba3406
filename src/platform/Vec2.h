#pragma once

// Nearly every file sees this header, so it leaves out <cmath>: the compiler's own forms of the
// three functions below call the same library functions as std::hypot, std::cos and std::sin
// of a float, so the results are the same to the bit.

namespace engine {

// A point or direction in the scene's 2D units, or in pixels on the screen.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return __builtin_hypotf(x, y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float length = Length();
    return length > 0.0f ? *this / length : Vec2{};
  }
};

constexpr Vec2 operator*(float factor, Vec2 v) {
  return v * factor;
}
constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;

inline Vec2 Rotated(Vec2 v, float degrees) {
  float radians = degrees * kDegreesToRadians;
  // Most objects are not turned: no sine or cosine for them. The values are the ones our own
  // sinf and cosf give for either zero, so the result is the same to the bit.
  float c = 1.0f;
  float s = 0.0f;
  if (radians != 0.0f) {
    c = __builtin_cosf(radians);
    s = __builtin_sinf(radians);
  }
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Colour with components 0..1; alpha 1 is opaque.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
