/*
 * Checks how a camera's visible area is sized from an aspect ratio, and how anchored objects
 * follow its corners. Ratios go straight into ComputeResolution, so the expected numbers do not
 * depend on a window. The fit and the anchor sit on separate scene objects with no link set
 * between them; the anchor has to find the fit while frames run.
 */
#include <gtest/gtest.h>

#include "game/screen/CameraAnchor.h"
#include "game/screen/CameraFit.h"
#include "game/screen/CameraFourThirds.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

TEST(CameraFit, FitsTheConstrainedSideAndPublishesTheAnchorPoints) {
  TestLaunch launch;
  auto& fit = launch.runtime().CreateObject("Camera").AddComponent<CameraFit>();
  fit.UnitsSize = 10.0f;
  // Portrait makes UnitsSize the height: 10 high gives 10 x 16/9 = 17.78 wide, and half of each is
  // the top right corner, (8.89, 5).
  fit.constraint = Constraint::Portrait;
  fit.ComputeResolution(16.0f / 9.0f);
  EXPECT_FLOAT_EQ(fit.Height(), 10.0f);
  EXPECT_NEAR(fit.Width(), 17.78f, 0.01f);
  EXPECT_NEAR(fit.TopRight().x, 8.89f, 0.01f);
  EXPECT_FLOAT_EQ(fit.TopRight().y, 5.0f);
  EXPECT_EQ(CameraFit::Of(launch.runtime()).Instance.get(), &fit);

  // Landscape makes UnitsSize the width instead, so the height is 10 / 2 = 5.
  fit.constraint = Constraint::Landscape;
  fit.ComputeResolution(2.0f);
  EXPECT_FLOAT_EQ(fit.Width(), 10.0f);
  EXPECT_FLOAT_EQ(fit.Height(), 5.0f);
}

TEST(CameraAspect, KeepsFourToThreeProportions) {
  float y = 0.0f;
  float height = 0.0f;
  CameraAspectScript::ViewportFor(1024, 768, y, height);
  EXPECT_NEAR(y, 0.0f, 1e-6f);
  EXPECT_NEAR(height, 1.0f, 1e-6f);
  // (16/9) / (4/3) = 1.3333 of the height; y = (1 - 1.3333) / 2 keeps the overflow centred.
  CameraAspectScript::ViewportFor(1920, 1080, y, height);
  EXPECT_NEAR(height, 1.3333f, 1e-4f);
  EXPECT_NEAR(y, -0.1667f, 1e-4f);
}

TEST(CameraAnchor, WaitsForTheFitAndSaysHowLong) {
  TestLaunch launch;
  auto& anchor = launch.runtime().CreateObject("Corner").AddComponent<CameraAnchor>();
  anchor.anchorType = AnchorType::TopRight;
  anchor.anchorOffset = {-1.0f, -0.5f};
  launch.Frames(2);  // it looks at the end of frames 1 and 2, and finds the fit in frame 3
  auto& fit = launch.runtime().CreateObject("Camera").AddComponent<CameraFit>();
  fit.UnitsSize = 10.0f;
  // The corner is at (10, 5); adding the offset (-1, -0.5) gives (9, 4.5).
  fit.ComputeResolution(2.0f);
  launch.Frames(1);
  EXPECT_EQ(anchor.object().position(), (engine::Vec2{9.0f, 4.5f}));
  EXPECT_TRUE(launch.log().Contains("after waiting 3 frame(s)"));

  fit.ComputeResolution(1.0f);  // the window became square
  // The corner moves to (5, 5), so an anchor must keep following the fit after its first
  // placement.
  launch.Frames(1);
  EXPECT_EQ(anchor.object().position(), (engine::Vec2{4.0f, 4.5f}));
}

TEST(CameraAnchor, AFitInTheSameFrameLogsNothing) {
  TestLaunch launch;
  auto& fit = launch.runtime().CreateObject("Camera").AddComponent<CameraFit>();
  fit.ComputeResolution(1.5f);
  launch.runtime().CreateObject("Corner").AddComponent<CameraAnchor>();
  launch.Frames(2);
  EXPECT_FALSE(launch.log().Contains("CameraAnchor found"));
}

}  // namespace
}  // namespace gatehold
