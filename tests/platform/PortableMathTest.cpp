#include "platform/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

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

}  // namespace
