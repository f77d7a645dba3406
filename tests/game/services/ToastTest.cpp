/*
 * Drives the toast through one launch with game time stopped: hidden, shown, half faded, replaced,
 * then gone. The text component is looked up once, while the plate is visible, and that pointer
 * serves all later checks.
 */
#include <gtest/gtest.h>

#include "content/ToastLine.h"
#include "game/services/Toast.h"
#include "platform/ui/Text.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

TEST(Toast, ALineShowsThenFadesOnRealTimeAlsoWhileTheGameClockStands) {
  testing::TestLaunch launch;
  Toast& toast = content::BuildToast(launch.runtime());
  launch.Frames(1);
  EXPECT_EQ(launch.runtime().Find("Toast"), nullptr) << "hidden until a line is shown";

  launch.runtime().clock().set_time_scale(0.0f);
  toast.Show("Saved to the cloud");
  launch.Frames(1);
  engine::SceneObject* plate = launch.runtime().Find("Toast");
  ASSERT_NE(plate, nullptr);
  auto* line = launch.runtime().Find("ToastLine")->GetComponent<engine::Text>();
  EXPECT_EQ(line->text, "Saved to the cloud");
  EXPECT_FLOAT_EQ(line->GetAlpha(), 1.0f);

  // Half of the fade has passed here, so alpha should be near 0.5. The bounds 0.2 and 0.8 leave
  // room for whole frames.
  launch.Seconds(Toast::kShownSeconds + Toast::kFadeSeconds / 2);
  EXPECT_GT(line->GetAlpha(), 0.2f);
  EXPECT_LT(line->GetAlpha(), 0.8f) << "fading";
  toast.Show("Loaded from the cloud");
  EXPECT_FLOAT_EQ(line->GetAlpha(), 1.0f) << "a new line replaces the fading one whole";
  launch.Seconds(Toast::kShownSeconds + Toast::kFadeSeconds + 0.1);
  EXPECT_FALSE(toast.showing());
  EXPECT_EQ(launch.runtime().Find("Toast"), nullptr);
}

}  // namespace
}  // namespace gatehold
