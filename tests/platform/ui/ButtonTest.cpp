#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::Button;
using engine::TouchPhase;
using engine::Vec2;

struct Buttons : ui_test::UiFixture {
  // 200 x 100 in the middle of the 1280 x 720 screen: x 540..740, y 310..410.
  Button& button = Place("Play", {0.5f, 0.5f}, {200, 100}).AddComponent<Button>("ui/b.svg", "Play");
  int clicks = 0;
  Buttons() {
    button.AddClickHandler([this] { ++clicks; });
  }
};

TEST_F(Buttons, APressBeginsAndEndsOnTheButton) {
  struct Case {
    const char* name;
    Vec2 from;
    Vec2 to;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"tap inside", {640, 360}, {640, 360}, 1}, {"slide within", {550, 320}, {730, 400}, 1},
      {"slide off", {640, 360}, {900, 360}, 0},  {"slide on", {900, 360}, {640, 360}, 0},
      {"beside it", {100, 100}, {100, 100}, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Swipe(c.from, c.to);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_FALSE(button.pressed()) << c.name;
  }
}

TEST_F(Buttons, AButtonThatIsNotInteractableIgnoresPresses) {
  button.interactable = false;
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  button.Click();
  EXPECT_EQ(clicks, 0) << "not even a click from code";

  // Made interactable while a finger that began on it is held: that finger was ignored.
  input.InjectTouch(1, TouchPhase::kBegan, {640, 360});
  runtime.RunFrames(1);
  button.interactable = true;
  input.InjectTouch(1, TouchPhase::kEnded, {640, 360});
  runtime.RunFrames(1);
  EXPECT_EQ(clicks, 0);

  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, LosingInteractabilityDuringAPressCancelsTheClick) {
  input.InjectTouch(1, TouchPhase::kBegan, {640, 360});
  runtime.RunFrames(1);
  button.interactable = false;
  input.InjectTouch(1, TouchPhase::kEnded, {640, 360});
  runtime.RunFrames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, ACanceledTouchClicksNothing) {
  input.InjectTouch(1, TouchPhase::kBegan, {640, 360});
  runtime.RunFrames(1);
  EXPECT_TRUE(button.pressed());
  input.InjectFocusLost();
  runtime.RunFrames(1);
  input.InjectTouch(1, TouchPhase::kEnded, {640, 360});
  runtime.RunFrames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.pressed());
}

TEST_F(Buttons, TheGameStillSeesEveryTouchThatPressedAButton) {
  struct Watcher : engine::Component {
    std::vector<TouchPhase> seen;
    void OnFrame() override {
      for (const auto& touch : runtime().FindSystem<engine::Input>()->touches())
        seen.push_back(touch.phase);
    }
  };
  auto& watcher = runtime.CreateObject("Game").AddComponent<Watcher>();
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(watcher.seen, (std::vector<TouchPhase>{TouchPhase::kBegan, TouchPhase::kStationary,
                                                   TouchPhase::kEnded}));
}

TEST_F(Buttons, TheTopmostWidgetDecidesWhichButtonATouchReaches) {
  // A caption child passes touches to its button; a panel drawn over the button keeps them.
  auto& caption = runtime.CreateObject("Caption", &button.object()).AddComponent<engine::Text>("x");
  caption.raycast_target = true;
  Tap({640, 360});
  EXPECT_EQ(clicks, 1) << "a child's widget belongs to the button";

  auto& panel = Place("Panel", {0.5f, 0.5f}, {400, 400}).AddComponent<engine::Image>();
  Tap({640, 360});
  EXPECT_EQ(clicks, 1) << "the panel covers the button";
  panel.raycast_target = false;
  Tap({640, 360});
  EXPECT_EQ(clicks, 2);
  panel.object().SetActive(false);
  EXPECT_EQ(ui.ButtonAt({640, 360}, {1280, 720}), &button);
  EXPECT_EQ(ui.ButtonAt({10, 10}, {1280, 720}), nullptr);
}

TEST_F(Buttons, TheTintShowsTheState) {
  auto tint = [&] { return screen.Find("ui/b.svg")->color; };
  runtime.RunFrames(1);
  EXPECT_EQ(tint(), button.normal_tint);
  input.InjectTouch(1, TouchPhase::kBegan, {640, 360});
  runtime.RunFrames(1);
  EXPECT_EQ(tint(), button.pressed_tint);
  input.InjectTouch(1, TouchPhase::kMoved, {1000, 360});
  runtime.RunFrames(1);
  EXPECT_EQ(tint(), button.normal_tint) << "pressed only while the finger is on it";
  button.interactable = false;
  runtime.RunFrames(1);
  EXPECT_EQ(tint(), button.disabled_tint);
  const auto* label = screen.Find("Play");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->align, engine::TextAlign::kCenter);
}

TEST_F(Buttons, AHandlerThatHidesItsScreenIsSafe) {
  button.AddClickHandler([this] {
    root.SetActive(false);
    runtime.Remove(button.object());
  });
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  runtime.RunFrames(1);
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
