#include "platform/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Vec2.h"

namespace {

using engine::portable::Atan2;
using engine::portable::Cos;
using engine::portable::Sin;

// Against the C library's double functions, accurate to a bit or so: ours must be within a few
// (across quadrant edges, negative angles and the many turns a spinning body makes).
TEST(PortableMathTest, TrigonometryAgreesWithTheLibrary) {
  for (double angle : {0.0, 1e-9, 0.3, std::numbers::pi / 4, 1.0, std::numbers::pi / 2, 2.5,
                       std::numbers::pi, -0.7, -3.0, 4.71238898, 10.0, -57.3, 400.0}) {
    EXPECT_NEAR(Sin(angle), std::sin(angle), 1e-15) << angle;
    EXPECT_NEAR(Cos(angle), std::cos(angle), 1e-15) << angle;
  }
  for (double y : {0.0, 0.5, -0.5, 3.0, -1e-6})
    for (double x : {1.0, -1.0, 0.25, -4.0, 1e-7})
      EXPECT_NEAR(Atan2(y, x), std::atan2(y, x), 1e-15) << y << ", " << x;
}

TEST(PortableMathTest, EdgeValuesFollowTheLibrary) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(Sin(kInf)));
  EXPECT_TRUE(std::isnan(Cos(std::nan(""))));
  EXPECT_EQ(Atan2(0.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(Atan2(1.0, 0.0), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(Atan2(-1.0, 0.0), -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(Atan2(0.0, -1.0), std::numbers::pi);
  EXPECT_DOUBLE_EQ(Atan2(kInf, kInf), std::numbers::pi / 4);
}

// The program's float functions are ours, so that the physics library calls them as well.
TEST(PortableMathTest, FloatFunctionsOfTheProgramAreOurs) {
  volatile float angle = 0.8f;  // not folded at compile time
  EXPECT_EQ(std::sin(static_cast<float>(angle)), static_cast<float>(Sin(angle)));
  EXPECT_EQ(std::cos(static_cast<float>(angle)), static_cast<float>(Cos(angle)));
  EXPECT_EQ(std::atan2(static_cast<float>(angle), 0.3f), static_cast<float>(Atan2(angle, 0.3f)));
  EXPECT_EQ(std::hypot(static_cast<float>(angle), 0.6f), 1.0f);
}

// An unturned object skips the sine and cosine: its points must come out as the full rotation
// gives them, to the bit, signed zeros included (a state hash takes the bits).
TEST(PortableMathTest, ZeroRotationIsTheFullRotationToTheBit) {
  for (volatile float degrees : {0.0f, -0.0f}) {
    float radians = degrees * engine::kDegreesToRadians;
    float c = std::cos(radians), s = std::sin(radians);
    for (engine::Vec2 v :
         {engine::Vec2{1.5f, -2.25f}, engine::Vec2{-0.0f, -1.0f}, engine::Vec2{0.0f, 3.0f},
          engine::Vec2{-0.0f, -0.0f}, engine::Vec2{7e-39f, -3e38f}}) {
      engine::Vec2 turned = engine::Rotated(v, degrees);
      EXPECT_EQ(std::bit_cast<uint32_t>(turned.x), std::bit_cast<uint32_t>(v.x * c - v.y * s));
      EXPECT_EQ(std::bit_cast<uint32_t>(turned.y), std::bit_cast<uint32_t>(v.x * s + v.y * c));
    }
  }
}

}  // namespace
