/*
 * Tests that a label with shrink_to_fit lowers its font size only when its text is wider than its
 * box, and that without the flag the size stays as set.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace {

struct TextFit : ui_test::UiFixture {
  engine::Text& label =
      Place("Count", {0.5f, 0.5f}, {200, 50}).AddComponent<engine::Text>("42", 40.0f);
};

TEST_F(TextFit, AShrinkingTextDrawsSmallerOnlyWhenItWouldBeWiderThanItsBox) {
  label.shrink_to_fit = true;
  runtime.RunFrames(1);
  ASSERT_NE(screen.Find("42"), nullptr);
  EXPECT_FLOAT_EQ(screen.Find("42")->font_pixels, 40.0f);
  // The fake screen measures half the font size per character: 12 characters are 240 wide.
  label.text = "123456789012";
  screen.calls.clear();
  runtime.RunFrames(1);
  ASSERT_NE(screen.Find("123456789012"), nullptr);
  // The size falls by the ratio of box to text: 40 x 200 / 240 is about 33.3.
  EXPECT_NEAR(screen.Find("123456789012")->font_pixels, 40.0f * 200.0f / 240.0f, 1e-3f);
  label.shrink_to_fit = false;
  screen.calls.clear();
  runtime.RunFrames(1);
  EXPECT_FLOAT_EQ(screen.Find("123456789012")->font_pixels, 40.0f) << "others overflow as set";
}

}  // namespace
