/*
 * Tests fading a label's alpha over game time. CrossFadeAlpha starts a fade towards a target,
 * running the clock advances it, and GetAlpha reads the current factor, which is kept apart from
 * the label's colour.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace {

struct TextFade : ui_test::UiFixture {
  engine::Text& label =
      Place("Damage", {0.5f, 0.5f}, {200, 50}).AddComponent<engine::Text>("42", 40.0f);
};

TEST_F(TextFade, ReachesZeroAfterItsTimeOfGameClock) {
  label.CrossFadeAlpha(0.0f, 1.0f);
  runtime.RunSeconds(0.5);
  EXPECT_NEAR(label.GetAlpha(), 0.5f, 0.02f);
  runtime.RunSeconds(0.5);
  EXPECT_EQ(label.GetAlpha(), 0.0f) << "exactly zero: the damage numbers wait for it";
  EXPECT_FALSE(label.fading());
}

TEST_F(TextFade, StandsStillAtTimeScaleZeroAndGoesOnAfter) {
  label.CrossFadeAlpha(0.0f, 1.0f);
  runtime.RunSeconds(0.25);
  float held = label.GetAlpha();
  runtime.clock().set_time_scale(0);
  runtime.RunSeconds(3.0);
  EXPECT_EQ(label.GetAlpha(), held);
  runtime.clock().set_time_scale(1);
  // With the 0.25 seconds before the pause this makes 1.01, just past the fade's length; the 3
  // seconds at time scale 0 count for nothing.
  runtime.RunSeconds(0.76);
  EXPECT_EQ(label.GetAlpha(), 0.0f);
}

TEST_F(TextFade, TheAlphaMultipliesTheColourWhenDrawn) {
  label.color = {1.0f, 0.92156863f, 0.015686275f, 1.0f};
  label.SetAlpha(0.25f);
  runtime.RunFrames(1);
  const auto* drawn = screen.Find("42");
  ASSERT_NE(drawn, nullptr);
  EXPECT_FLOAT_EQ(drawn->color.a, 0.25f);
  EXPECT_FLOAT_EQ(drawn->color.g, 0.92156863f);
  EXPECT_FLOAT_EQ(drawn->font_pixels, 40.0f);
  EXPECT_EQ(label.color.a, 1.0f) << "the colour itself keeps its alpha";
}

TEST_F(TextFade, ANewFadeReplacesTheOldAndDeactivationEndsIt) {
  label.CrossFadeAlpha(0.0f, 1.0f);
  runtime.RunSeconds(0.5);
  // Starts from about 0.5 and ends when the first fade would have reached 0, so a result of 1
  // shows that the old one is gone.
  label.CrossFadeAlpha(1.0f, 0.5f);
  runtime.RunSeconds(0.5);
  EXPECT_EQ(label.GetAlpha(), 1.0f);

  label.CrossFadeAlpha(0.0f, 1.0f);
  runtime.RunSeconds(0.5);
  label.object().SetActive(false);
  float left = label.GetAlpha();
  label.object().SetActive(true);
  runtime.RunSeconds(1.0);
  EXPECT_EQ(label.GetAlpha(), left) << "the fade ended with the deactivation";

  label.object().SetActive(false);
  // No time is run after this call: the target must hold at once.
  label.CrossFadeAlpha(0.0f, 1.0f);
  EXPECT_EQ(label.GetAlpha(), 0.0f) << "an inactive label jumps to the target";
}

}  // namespace
